// Whole-program runs of the 4-digit family with piped answers, compared with the LED files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "program_runner.h"

namespace kestrel::testing {
namespace {

// Half thickness at station x for a thickness ratio t, with x not below 0 because of the root. The
// trailing edge stays open: at x = 1 the bracket is 0.0105, which with t = 0.12 gives 0.00126.
double fourDigitHalfThickness(double x, double t) {
  return (1.4845 * std::sqrt(x) - 0.63 * x - 1.758 * x * x + 1.4215 * x * x * x -
          0.5075 * x * x * x * x) * t;
}

TEST(FoundationRun, SymmetricalSectionAtTypedStations) {
  // Spacing 6 asks for the count and then for each station, so 5 is followed by five x values
  // before the digits. The final blank takes the default format, LED.
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runProgram({"", "", "6", "5", "0", "0.25", "0.5", "0.75", "1", "0", "0",
                                     "12", "y", "n", "wing.led", ""},
                                    folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // A title, the point counts and a blank line come before the upper surface, and another blank
  // line parts it from the lower one. A negative value drops its leading zero and so keeps the
  // width of nine characters.
  const std::vector<std::string> expected = {
      " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = 12.0",
      "       5.        5.",
      "",
      " 0.0000000 0.0000000",
      " 0.2500000 0.0594124",
      // The float nearest 0.05294025 is 0.0529402494...
      " 0.5000000 0.0529402",
      " 0.7500000 0.0316031",
      " 1.0000000 0.0012600",
      "",
      " 0.0000000 0.0000000",
      " 0.2500000 -.0594124",
      " 0.5000000 -.0529402",
      " 0.7500000 -.0316031",
      " 1.0000000 -.0012600",
  };
  const std::string text = readFile(folder + "/wing.led");
  EXPECT_EQ(splitCrLfLines(text), expected);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(FoundationRun, TypicalRunWithBypassWritesTheComputationalStations) {
  const std::string folder = makeScratchFolder();
  // The 61 points asked for do not set the size of this file: with the bypass, the cambered
  // section is written at the 100 computational stations per surface, giving 3 + 100 + 1 + 100 =
  // 204 lines.
  const ProgramRun run =
      runProgram({"", "", "", "61", "2", "4", "12", "y", "n", "wing.led", ""}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = splitCrLfLines(readFile(folder + "/wing.led"));
  ASSERT_EQ(lines.size(), 204u);
  EXPECT_EQ(lines[0], " NACA 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0");
  EXPECT_EQ(lines[1], "     100.      100.");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[103], "");

  // Every point against the laws evaluated independently in double precision.
  // The stations as the program forms them: the float PI, the step stored as a float.
  const float pi = static_cast<float>(4.0 * std::atan(1.0));
  // The step is rounded to float and widened again before it is multiplied by i. A pure double
  // step would give slightly different stations and use up part of the narrow tolerance below.
  const float step = static_cast<float>(static_cast<double>(pi) / 100.0);
  const double m = 0.02, p = 0.4, t = 0.12;
  for (int surface = 0; surface < 2; ++surface) {
    for (int i = 1; i <= 100; ++i) {
      SCOPED_TRACE(::testing::Message() << "surface " << surface << " point " << i);
      // i = 50 gives mid-chord and i = 100 the trailing edge. The nose would need i = 0, which is
      // not among the stations.
      const double x = static_cast<float>(0.5 - std::cos(static_cast<double>(step) * i) * 0.5);
      // Two parabolas meet at x = p, where both give the height m with zero slope, so it does not
      // matter which branch takes x = p itself.
      const double yc = x > p ? m / ((1 - p) * (1 - p)) * ((1 - 2 * p) + (2 * p * x - x * x))
                              : m / (p * p) * (2 * p * x - x * x);
      const double slope = x > p ? 2 * m / ((1 - p) * (1 - p)) * (p - x)
                                 : 2 * m / (p * p) * (p - x);
      const double theta = std::atan(slope), yt = fourDigitHalfThickness(x, t);
      const double sign = surface == 0 ? 1.0 : -1.0;
      // Thickness is laid off at right angles to the camber line, which moves the upper point
      // forward where the slope is positive and the lower point back by the same amount.
      const double px = x - sign * std::sin(theta) * yt, py = yc + sign * std::cos(theta) * yt;
      // Three heading lines come first, and each surface takes 101 lines counting the blank one
      // after the upper surface. The first lower point is therefore at 3 + 101 = 104.
      const std::string& line = lines[static_cast<std::size_t>(3 + surface * 101 + i - 1)];
      // A blank and nine characters for x, then the same for y. The fixed columns are what the
      // substr calls below rely on.
      ASSERT_EQ(line.size(), 20u);
      ASSERT_EQ(line[0], ' ');
      ASSERT_EQ(line[10], ' ');
      // Half a unit of the seventh decimal plus the float rounding of x, theta and y.
      EXPECT_NEAR(std::stod(line.substr(1, 9)), px, 1.2e-7);
      EXPECT_NEAR(std::stod(line.substr(11, 9)), py, 1.2e-7);
    }
  }
  // The bypass keeps no point at the leading edge: the first upper x lies ahead of it.
  EXPECT_EQ(lines[3].substr(0, 10), " -.0000297");
}

TEST(FoundationRun, HalfCosineNearOneLeavesNoNaNInTheFile) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runProgram({"", "", "3", "11", "0", "0", "12", "y", "n", "wing.led", ""}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = splitCrLfLines(readFile(folder + "/wing.led"));
  ASSERT_EQ(lines.size(), 26u);
  // The first station is a rounding error below 0 and stays as computed.
  EXPECT_EQ(lines[3].substr(0, 10), " -.0000000");
  // The lower surface starts at 3 + 11 + 1 = 15. Its first station is also just below 0, where a
  // plain square root in the thickness law would give NaN, hence the search through all lines.
  EXPECT_EQ(lines[15].substr(0, 10), " -.0000000");
  for (const std::string& line : lines) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

TEST(FoundationRun, AnOutputNameThatCannotBeCreatedIsAskedAgain) {
  const std::string folder = makeScratchFolder();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // program starts. The file is a bystander that the failed names must not disturb.
  std::ofstream(folder + "/keep.led") << "precious";
  // The output name is given three times: empty, the folder's own path, then a usable one. Each
  // failure must ask only for the name again, leaving the last blank to answer the format
  // question.
  const ProgramRun run = runProgram(
      {"", "", "", "5", "0", "0", "12", "y", "n", "", folder, "wing.led", ""}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find(" *** CANNOT CREATE FILE : no file name was given ***\n"),
            std::string::npos);
  EXPECT_NE(run.output.find(" *** CANNOT CREATE FILE " + folder + ": Is a directory ***\n"),
            std::string::npos);
  EXPECT_TRUE(fileExists(folder + "/wing.led"));
  EXPECT_EQ(readFile(folder + "/keep.led"), "precious");
}

TEST(FoundationRun, TranscriptEchoesEachAnswerAfterItsPrompt) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runProgram({"", "", "", "5", "0", "0", "12", "y", "n", "wing.led", ""}, folder);
  ASSERT_EQ(run.exitCode, 0);
  // With piped answers the transcript must be plain text, without terminal escape sequences.
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // output begins with the banner. The blank answer is echoed as a bare line end after the prompt.
  EXPECT_EQ(run.output.rfind(" THE KESTREL v4.5 \n\n\n Do You Want To Reset Constants Used In "
                             "The Program (Y/N)[N]? \n",
                             0),
            0u);
  EXPECT_NE(run.output.find(" Enter The Last Two Digits Of The 4 Digit Designation? 12\n"),
            std::string::npos);
  EXPECT_NE(run.output.find(" Enter The Filename For Output Of The Coordinates? wing.led\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrel::testing
