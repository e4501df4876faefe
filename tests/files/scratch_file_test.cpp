// A file written by name into a scratch folder, its text taken and the folder removed.
#include "files/scratch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

namespace kestrel {
namespace {

// A stat that fails for whatever cause counts as absence, so a file whose folder is gone reads as
// not there.
bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

TEST(ScratchFile, TheTextComesBackAndNothingIsLeft) {
  std::string written, text;
  const std::string problem = textThroughScratchFile(
      "wing.step",
      [&](const std::string& path) {
        // The path is known only inside the writer, so it is kept here for the checks made after
        // the call.
        written = path;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs("ISO-10303-21;\n", file);
        std::fputc('\0', file);  // binary files (STL) come back whole
        std::fclose(file);
        return std::string();
      },
      text);
  EXPECT_EQ(problem, "");
  // The length is given because a plain C string would end at the NUL: 13 characters, the newline
  // and the NUL make 15.
  EXPECT_EQ(text, std::string("ISO-10303-21;\n\0", 15));
  EXPECT_TRUE(written.ends_with("/wing.step")) << written;
  EXPECT_FALSE(exists(written));
  EXPECT_FALSE(exists(written.substr(0, written.rfind('/'))));
}

TEST(ScratchFile, TheWritersReasonOrAFileNeverWrittenIsTheProblem) {
  const struct {
    bool writes;
    std::string reason;
    std::string problem;
  } cases[] = {
      {true, "the STEP writer failed", "the STEP writer failed"},
      {false, "", "cannot read back the scratch file: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    std::string written, text = "";
    const std::string problem = textThroughScratchFile(
        "x.igs",
        [&](const std::string& path) {
          written = path;
          // Without a file and with an empty reason the writer claims success, so the problem must
          // come from the reading back.
          if (c.writes) {
            FILE* file = std::fopen(path.c_str(), "w");
            std::fclose(file);
          }
          return c.reason;
        },
        text);
    // Only the beginning is compared, which leaves open the detail after the colon in the second
    // case.
    EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
    EXPECT_GT(problem.size(), 0u);
    EXPECT_FALSE(exists(written));
    EXPECT_FALSE(exists(written.substr(0, written.rfind('/'))));
  }
}

}  // namespace
}  // namespace kestrel
