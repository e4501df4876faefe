/*
 * Checks that readTextFile replaces the string it is given with the whole of a regular file and
 * returns an empty reason, or else returns why it could not and leaves the string empty.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

TEST(ReadTextFile, ReadsARegularFileWhole) {
  const std::string folder = testing::makeScratchFolder();
  std::string large;
  // The numbers and their newlines come to 588890 bytes, far more than the other cases.
  for (int i = 0; i < 100000; ++i) large += std::to_string(i) + "\n";
  for (const std::string& contents : {std::string(), std::string("0 0.5 1\n"),
                                      std::string("a\0b\r\n", 5), large}) {
    SCOPED_TRACE(contents.size());
    std::ofstream(folder + "/stations.txt", std::ios::binary | std::ios::trunc) << contents;
    // Old text in the string shows whether the reading replaces it or adds to it.
    std::string text = "left over";
    EXPECT_EQ(readTextFile(folder + "/stations.txt", text), "");
    // Compared as a bool, so that a failure does not print the large text.
    EXPECT_TRUE(text == contents);
  }
}

TEST(ReadTextFile, RefusesWhatIsNoRegularFileWithTheReason) {
  const std::string folder = testing::makeScratchFolder();
  ::mkfifo((folder + "/pipe").c_str(), 0644);
  // This file also serves as a false folder: a path below it gives "Not a directory".
  std::ofstream(folder + "/plain.txt") << "0 1\n";
  struct Case {
    std::string name;
    std::string reason;
  } cases[] = {
      {folder + "/missing.txt", "No such file or directory"},
      {folder + "/plain.txt/x", "Not a directory"},
      {folder, "it is a folder"},
      {folder + "/pipe", "it is not a regular file"},  // would wait for a writer for ever
      {"/dev/zero", "it is not a regular file"},       // would never end
      {std::string("plain.txt\0.bad", 14), "the name holds a NUL character"},
      // A regular file whose reading fails: the memory of a process, at an unmapped address.
      {"/proc/self/mem", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "left over";
    EXPECT_EQ(readTextFile(c.name, text), c.reason);
    EXPECT_EQ(text, "");
  }
}

}  // namespace
}  // namespace kestrel
