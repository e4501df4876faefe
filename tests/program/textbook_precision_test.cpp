// The textbook frame of every family is computed in double, as the real program writes it: the
// CSV file carries doubles, not floats widened, and a large chord keeps the decimals a double
// holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

const char* const kDesignations[] = {"2412",   "23012",  "0012-63", "23012-63",
                                     "16-212", "65-212", "64A210",  "biconvex:0.06"};

TEST(TextbookPrecision, EveryFamilyWritesDoublesNotWidenedFloats) {
  const std::string folder = makeScratchFolder();
  for (const char* designation : kDesignations) {
    SCOPED_TRACE(designation);
    const ProgramRun run = runCommand({"-q", "-f", "csv", "-n", "41", "-o", "-", designation},
                                      folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::istringstream in(run.output);
    std::string line;
    std::getline(in, line);  // x,y,z
    std::size_t ordinates = 0, floats = 0;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string x, y;
      std::getline(fields, x, ',');
      std::getline(fields, y, ',');
      const double value = std::stod(y);
      if (value == 0.0) continue;
      ++ordinates;
      // A float widened to double reads back as that float exactly.
      if (static_cast<double>(static_cast<float>(value)) == value) ++floats;
    }
    // Every point off the chord line (a closed trailing edge lies on it).
    EXPECT_GE(ordinates, 78u);
    EXPECT_EQ(floats, 0u);
  }
}

TEST(TextbookPrecision, ALargeChordKeepsTheDecimalsOfADouble) {
  // At a chord of 1e6 a float leaves one decimal; the section's doubles keep all seven.
  const std::string folder = makeScratchFolder();
  for (const char* designation : kDesignations) {
    SCOPED_TRACE(designation);
    const ProgramRun run = runCommand(
        {"-q", "--chord", "1000000", "-n", "5", "-o", "-", designation}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::istringstream in(run.output);
    std::string name, x;
    std::getline(in, name);
    in >> x;
    ASSERT_NE(x.find('.'), std::string::npos) << x;
    EXPECT_EQ(x.size() - x.find('.') - 1, 7u) << x;
  }
}

TEST(TextbookPrecision, GivenStationsAreTheDecimalsTyped) {
  // A station file's 0.005 is the float 0.004999999888; the symmetric section's x stands at
  // the station itself, so it shows which one the section was computed at.
  const std::string folder = makeScratchFolder();
  std::ofstream(folder + "/stations.txt") << "0\n0.005\n0.3\n1\n";
  const ProgramRun run = runCommand(
      {"-q", "-f", "csv", "--stations", "stations.txt", "-o", "-", "0012"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find("\n0.005,"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\n0.3,"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace kestrel::testing
