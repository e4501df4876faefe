// Folders for the command line's files, made in a scratch folder.
#include "files/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

// The cases run in order in one base folder: /out is made by the second and already stands when
// the fourth asks for it. The folder wanted is whatever comes before the last slash, so "/out/"
// asks for /out itself.
TEST(Folders, MadeAsNeededAndRefusedWhereAFileStands) {
  const std::string base = testing::makeScratchFolder();
  std::ofstream(base + "/plain") << "a file\n";
  const struct {
    const char* fileName;
    const char* problem;  // the start of the reason, "" for none
    const char* folder;   // the folder that stands afterwards, "" for none to check
  } cases[] = {
      {"wing.led", "", ""},
      {"/out/wing.led", "", "/out"},
      {"/deep/er/wing.led", "", "/deep/er"},
      {"/out/", "", "/out"},
      {"/plain/wing.led", "cannot make the folder ", ""},
      {"/plain/more/wing.led", "cannot make the folder ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    // Only names with a leading slash are put under the base folder. The bare wing.led has no
    // folder part, so nothing needs making for it.
    const std::string name = c.fileName[0] == '/' ? base + c.fileName : std::string(c.fileName);
    std::vector<std::string> made;
    const std::string problem = makeFolderFor(name, made);
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
    // The prefix comparison above passes for any problem when none is expected, because an empty
    // prefix matches everything. This line catches that case.
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << problem;
    if (*c.folder != '\0') {
      EXPECT_TRUE(isFolder(base + c.folder));
    }
  }
  // The file in the way is named, not the folder that was to be made.
  std::vector<std::string> made;
  // For /plain/more the path is already blocked at /plain, so the reason gives both: the folder
  // wanted and the file that stops it.
  EXPECT_EQ(makeFolderFor(base + "/plain/more/wing.led", made),
            "cannot make the folder " + base + "/plain/more: " + base + "/plain is not a folder");
  // A plain file and a missing name both count as no folder.
  EXPECT_TRUE(isFolder(base));
  EXPECT_FALSE(isFolder(base + "/plain"));
  EXPECT_FALSE(isFolder(base + "/missing"));
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(Folders, TheFoldersMadeAreRemovedWhileEmpty) {
  const std::string base = testing::makeScratchFolder();
  std::vector<std::string> made;
  ASSERT_EQ(makeFolderFor(base + "/a/b/c/wing.led", made), "");
  // The list runs from the outermost folder inwards and leaves out the base, which stood before
  // the call.
  EXPECT_EQ(made, (std::vector<std::string>{base + "/a", base + "/a/b", base + "/a/b/c"}));
  std::ofstream(base + "/a/kept.txt") << "a file\n";
  // Removal has to go from the innermost folder outwards, since a folder is empty only once those
  // inside it are gone. Here c and b go, while a stays because of kept.txt.
  removeFoldersMade(made);
  EXPECT_FALSE(isFolder(base + "/a/b"));
  EXPECT_TRUE(isFolder(base + "/a"));
}

// Covers names of an existing file and names of files not made yet, which have no inode to compare
// and must be matched by where they lead.
TEST(SameFile, NamesOfOneFileThroughLinksDotsAndHardLinks) {
  const std::string base = testing::makeScratchFolder();
  std::ofstream(base + "/wing.led") << "a file\n";
  std::filesystem::create_directory(base + "/sub");
  std::filesystem::create_symlink("wing.led", base + "/link.led");
  // Nothing creates new.led, so this link dangles. It must still count as the same file as
  // new.led, because a write through either name would end up there.
  std::filesystem::create_symlink("new.led", base + "/dangling.led");
  std::filesystem::create_hard_link(base + "/wing.led", base + "/hard.led");
  const struct {
    std::string one, other;
    bool same;
  } cases[] = {
      {base + "/wing.led", base + "/wing.led", true},
      {base + "/wing.led", base + "/link.led", true},
      {base + "/wing.led", base + "/hard.led", true},
      {base + "/wing.led", base + "/sub/../wing.led", true},
      {base + "/new.led", base + "/./new.led", true},
      {base + "/new.led", base + "/dangling.led", true},
      {base + "/wing.led", base + "/new.led", false},
      {base + "/new.led", base + "/other.led", false},
      // Names in the current folder, one with a folder part, neither there yet.
      {"kestrel-new.led", "./kestrel-new.led", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.one + " " + c.other);
    EXPECT_EQ(sameFile(c.one, c.other), c.same);
    // Asked both ways round, since it must not matter which of the two names is the link or the
    // missing file.
    EXPECT_EQ(sameFile(c.other, c.one), c.same);
  }
}

}  // namespace
}  // namespace kestrel
