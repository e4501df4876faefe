/*
 * Checks how an output file comes into being: open, any number of writes, then commit. Nothing
 * appears under the final name before commit, and an object destroyed without it leaves an
 * existing file as it was. The tests look at the folder as well as the file, so that a leftover
 * temporary file is noticed. Failures come back as false with a reason, from open for a bad name
 * and from commit for a device that is full.
 */
#include "writers/output_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

std::size_t entriesIn(const std::string& folder) {
  std::size_t count = 0;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) {
    // Every folder lists itself and its parent. Other names that start with a dot are counted, so
    // a hidden temporary file would show up too.
    if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") ++count;
  }
  closedir(dir);
  return count;
}

TEST(OutputFile, LinesEndInCrLfAndAppearOnlyOnCommit) {
  const std::string folder = testing::makeScratchFolder();
  const std::string path = folder + "/wing.led";
  OutputFile file;
  std::string reason;
  ASSERT_TRUE(file.open(path, reason)) << reason;
  file.writeLine("one");
  file.write("two");
  // write adds no line end, so this empty line is what finishes "two".
  file.writeLine("");
  EXPECT_FALSE(testing::fileExists(path));
  ASSERT_TRUE(file.commit(reason)) << reason;
  EXPECT_EQ(testing::readFile(path), "one\r\ntwo\r\n");
  EXPECT_EQ(entriesIn(folder), 1u);  // no temporary file left beside it
}

TEST(OutputFile, ExistingFileSurvivesARunThatNeverCompletes) {
  const std::string folder = testing::makeScratchFolder();
  const std::string path = folder + "/wing.led";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before OutputFile opens the same path.
  std::ofstream(path) << "old contents";
  {
    OutputFile file;
    std::string reason;
    ASSERT_TRUE(file.open(path, reason));
    file.writeLine("new");
  }  // destroyed without commit, as when the input ends
  EXPECT_EQ(testing::readFile(path), "old contents");
  EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(OutputFile, NamesThatCannotBeCreatedAreRefusedWithTheReason) {
  const std::string folder = testing::makeScratchFolder();
  struct Case {
    std::string name;
    std::string reason;
  } cases[] = {
      {"", "no file name was given"},
      {folder, "Is a directory"},
      {folder + "/no/such/folder/wing.led", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputFile file;
    std::string reason;
    EXPECT_FALSE(file.open(c.name, reason));
    EXPECT_EQ(reason, c.reason);
  }
}

TEST(OutputFile, AFullDeviceIsReportedAsAFailure) {
  OutputFile file;
  std::string reason;
  // On Linux /dev/full opens normally and fails every write with this error, so the failure can
  // only show up after open has succeeded.
  ASSERT_TRUE(file.open("/dev/full", reason)) << reason;
  file.writeLine("data");
  EXPECT_FALSE(file.commit(reason));
  EXPECT_EQ(reason, "No space left on device");
  // The device itself is still there: it was written to, never replaced.
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

}  // namespace
}  // namespace kestrel
