// Folders for the command line's files, made in a scratch folder.
#include "files/folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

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
    const std::string name = c.fileName[0] == '/' ? base + c.fileName : std::string(c.fileName);
    const std::string problem = makeFolderFor(name);
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << problem;
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << problem;
    if (*c.folder != '\0') {
      EXPECT_TRUE(isFolder(base + c.folder));
    }
  }
  EXPECT_TRUE(isFolder(base));
  EXPECT_FALSE(isFolder(base + "/plain"));
  EXPECT_FALSE(isFolder(base + "/missing"));
}

}  // namespace
}  // namespace kestrel
