// The run of the overview: every default, 61 points, the 2412 section, no preview, LED file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kestrel::testing {
namespace {

struct FilePoint {
  double x, y;
};

/// Reads one " #.####### #.#######" line; "-.0123000" is the field's form of -0.0123.
FilePoint parsePoint(const std::string& line) {
  // The line is edited in a copy: "-.0123000" becomes "-0.0123000". The search resumes at the same
  // index, which by then holds "-0", so the loop moves on to the next field.
  std::string text = line;
  for (std::size_t at = text.find("-."); at != std::string::npos; at = text.find("-.", at)) {
    text.insert(at + 1, "0");
  }
  std::istringstream in(text);
  FilePoint point{};
  in >> point.x >> point.y;
  // A non-fatal check: a malformed line fails the test, yet a point is still returned and the
  // caller's indices stay aligned.
  EXPECT_FALSE(in.fail()) << line;
  return point;
}

class DefaultRun : public ::testing::Test {
 protected:
  // Each test gets its own folder and its own run. The exit code is left for the test bodies to
  // assert before they use the results.
  void SetUp() override {
    folder_ = makeScratchFolder();
    ASSERT_FALSE(folder_.empty());
    run_ = runProgram({"", "", "", "61", "2", "4", "12", "", "n", "out.led", ""}, folder_);
    lines_ = splitCrLfLines(readFile(folder_ + "/out.led"));
  }

  void TearDown() override {
    // With an error code passed in, a failed removal doesn't throw out of the teardown. The folder
    // is empty if SetUp stopped at its assertion.
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // Takes the index of a surface's first line. A truncated file yields fewer than 61 points
  // instead of reading past the end, so callers check the size.
  std::vector<FilePoint> surface(std::size_t firstLine) const {
    std::vector<FilePoint> points;
    for (std::size_t i = firstLine; i < firstLine + 61 && i < lines_.size(); ++i) {
      points.push_back(parsePoint(lines_[i]));
    }
    return points;
  }

  std::string folder_;
  ProgramRun run_;
  std::vector<std::string> lines_;
};

TEST_F(DefaultRun, WritesSixtyOnePointsPerSurfaceAtTheFullCosineStations) {
  ASSERT_EQ(run_.exitCode, 0) << run_.errors;
  // Header, counts, empty line, 61 upper points, empty line, 61 lower points.
  ASSERT_EQ(lines_.size(), 126u);
  EXPECT_EQ(lines_[0], " NACA 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0");
  EXPECT_EQ(lines_[1], "      61.       61.");
  EXPECT_EQ(lines_[2], "");
  EXPECT_EQ(lines_[64], "");
  EXPECT_EQ(lines_[3], " 0.0000000 0.0000000");
  EXPECT_EQ(lines_[65], " 0.0000000 0.0000000");
  // Ten characters cover the leading blank and the x field; the y at the trailing edge is not
  // pinned here.
  EXPECT_EQ(lines_[63].substr(0, 10), " 1.0000000");
  EXPECT_EQ(lines_[125].substr(0, 10), " 1.0000000");

  const std::vector<FilePoint> upper = surface(3), lower = surface(65);
  ASSERT_EQ(upper.size(), 61u);
  ASSERT_EQ(lower.size(), 61u);
  for (std::size_t i = 0; i < 61; ++i) {
    SCOPED_TRACE(i);
    // Full cosine: x = 0.5 - cos(i PI / 60) / 2, written with seven decimals.
    const double station = 0.5 - std::cos(static_cast<double>(i) * std::numbers::pi / 60.0) * 0.5;
    // Rounding to seven decimals accounts for 0.5e-7; the rest allows one more unit of the last
    // decimal.
    EXPECT_NEAR(upper[i].x, station, 1.5e-7);
    EXPECT_NEAR(lower[i].x, station, 1.5e-7);
    EXPECT_GE(upper[i].y, lower[i].y);
  }

  // Both surfaces share stations, so at one index the difference of the y values is the thickness
  // and their mean the camber.
  double thickest = 0.0, highestCamber = 0.0;
  for (std::size_t i = 0; i < 61; ++i) {
    thickest = std::max(thickest, upper[i].y - lower[i].y);
    highestCamber = std::max(highestCamber, (upper[i].y + lower[i].y) / 2.0);
  }
  EXPECT_NEAR(thickest, 0.12, 1e-3);
  EXPECT_NEAR(highestCamber, 0.02, 1e-3);
}

TEST_F(DefaultRun, TranscriptShowsEachRedistributionStageOnItsOwnLine) {
  ASSERT_EQ(run_.exitCode, 0) << run_.errors;
  const std::string& out = run_.output;
  const std::string bypass = " Do You Want To Bypass Point Redistribution (Y/N)[N]? \n";
  const std::size_t start = out.find(bypass);
  ASSERT_NE(start, std::string::npos) << out;
  std::istringstream rest(out.substr(start + bypass.size()));
  std::vector<std::string> lines;
  // Reading stops at 11 lines, so later output doesn't matter; a shorter transcript fails the
  // assertion below.
  for (std::string line; std::getline(rest, line) && lines.size() < 11;) lines.push_back(line);
  ASSERT_EQ(lines.size(), 11u);

  EXPECT_EQ(lines[0], "Will Insert 2  Points Between Given Points");
  EXPECT_EQ(lines[1], "Calculating Cubic Spline");
  EXPECT_EQ(lines[2], "Performing Interpolation");
  // 198 segments of 2 steps and the first point.
  EXPECT_EQ(lines[3], "Number Of Points =  397 ");
  EXPECT_EQ(lines[4], "Computing First Derivatives");
  EXPECT_EQ(lines[5], "Performing Rotation");
  // A positively cambered section turns through a small negative angle; a double-precision
  // computation of the same steps gives -0.0811952 degrees.
  ASSERT_EQ(lines[6].size(), 23u) << lines[6];
  // The 23 columns are 8 of label, 11 of number and 4 of unit.
  EXPECT_EQ(lines[6].substr(0, 8), "Angle = ");
  EXPECT_EQ(lines[6].substr(19), " Deg");
  EXPECT_NEAR(std::stod(lines[6].substr(8, 11)), -0.0811952, 2e-7);

  const std::string upperLabel = "Number Of Upper Points = ";
  const std::string lowerLabel = "Number Of Lower Points = ";
  ASSERT_EQ(lines[7].substr(0, upperLabel.size()), upperLabel);
  ASSERT_EQ(lines[8].substr(0, lowerLabel.size()), lowerLabel);
  const int upperCount = std::stoi(lines[7].substr(upperLabel.size()));
  const int lowerCount = std::stoi(lines[8].substr(lowerLabel.size()));
  // The halves share the leading-edge point, which lies just above the first lower point.
  EXPECT_EQ(upperCount + lowerCount, 398);
  // An even split of 398 would be 199 each, so the upper half must hold fewer points than the
  // lower.
  EXPECT_LT(upperCount, 199);
  EXPECT_EQ(lines[9], "Calculating Desired Coordinates");
  EXPECT_EQ(lines[10], " Would You Like To View The Airfoil (Y/N)[Y]? n");
}

}  // namespace
}  // namespace kestrel::testing
