// The operations and fits from the command line: what the files and the summary record, and
// that a refused operation writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <utility>
#include <vector>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(OperationsCommandLine, TheJsonFileRecordsTheOperationsAndTheFits) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runCommand({"2412", "-f", "json", "-o", "s.json", "--flap", "0.7,0.5t,10", "--blend",
                  "0012,0.3", "--fit", "cst:8", "--fit", "naca", "-q"},
                 folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string json = readText(folder + "/s.json");
  for (const char* member :
       {"\"flap\": \"0.7,0.5t,10\"", "\"blend\": \"0012,0.3\"", "\"fit\": \"cst:8,naca\"",
        "\"cst\": {", "\"order\": 8", "\"largest_distance\"", "\"nearest\": \"",
        "\"four_digit\": {", "\"five_digit\": {", "\"thickness_laid_off\""}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
}

TEST(OperationsCommandLine, TheSummaryGivesTheFits) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand({"23012", "--fit", "naca", "--fit", "cst:8", "--summary",
                                     "-q", "-o", "s.dat"},
                                    folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("NACA 23012: CST order 8 fits within "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("NACA 23012: nearest NACA 23012; 4-digit "), std::string::npos)
      << run.errors;
}

/// The numbers of a Selig file after its name line.
std::vector<double> seligNumbers(const std::string& text) {
  std::istringstream lines(text.substr(text.find('\n') + 1));
  std::vector<double> numbers;
  for (double number = 0.0; lines >> number;) numbers.push_back(number);
  return numbers;
}

// The other section of a blend may be a coordinate file: one the program wrote of 0012 gives
// the blend with 0012 to the printed digits. A file that cannot be read is refused by name.
TEST(OperationsCommandLine, ABlendWithACoordinateFileIsTheBlendWithItsSection) {
  const std::string folder = makeScratchFolder();
  ASSERT_EQ(runCommand({"0012", "-n", "80", "-o", "other.dat", "-q"}, folder).exitCode, 0);
  for (const auto& [blend, output] :
       {std::pair{"0012,0.4", "by-name.dat"}, std::pair{"other.dat,0.4", "by-file.dat"}}) {
    const ProgramRun run =
        runCommand({"2412", "-n", "80", "--blend", blend, "-o", output, "-q"}, folder);
    ASSERT_EQ(run.exitCode, 0) << blend << ": " << run.errors;
  }
  const std::vector<double> byName = seligNumbers(readText(folder + "/by-name.dat"));
  const std::vector<double> byFile = seligNumbers(readText(folder + "/by-file.dat"));
  ASSERT_EQ(byName.size(), byFile.size());
  ASSERT_EQ(byName.size(), 2u * 159u);
  for (std::size_t i = 0; i < byName.size(); ++i) EXPECT_NEAR(byFile[i], byName[i], 2e-7) << i;

  const ProgramRun missing =
      runCommand({"2412", "--blend", "missing.dat,0.4", "-o", "m.dat", "-q"}, folder);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.errors.find("--blend: missing.dat: "), std::string::npos) << missing.errors;
  EXPECT_FALSE(std::filesystem::exists(folder + "/m.dat"));
}

// The textbook frame keeps double through the operations, and CSV prints the doubles: the
// flap's trailing-edge rows are the published 2412's trailing edge turned about the hinge
// (0.7, 0) by 10 degrees, to a double's rounding.
TEST(OperationsCommandLine, AFlapInTheTextbookFrameWritesDoubleText) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runCommand({"2412", "--flap", "0.7,0,10", "-f", "csv", "-o", "s.csv", "-q"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::pair<double, double>> rows;
  std::istringstream lines(readText(folder + "/s.csv"));
  std::string line;
  std::getline(lines, line);  // x,y,z
  while (std::getline(lines, line)) {
    double x = 0.0, y = 0.0;
    char comma = 0;
    std::istringstream(line) >> x >> comma >> y;
    rows.emplace_back(x, y);
  }
  ASSERT_GE(rows.size(), 2u);
  // At x = 1 the mean line is 0 and its slope 2 m (p - 1) / (1 - p)^2.
  const double yt = 5.0 * 0.12 * (0.2969 - 0.1260 - 0.3516 + 0.2843 - 0.1015);
  const double theta = std::atan(2.0 * 0.02 * (0.4 - 1.0) / (0.6 * 0.6));
  const double angle = 10.0 * std::numbers::pi / 180.0;
  const auto turned = [&](double x, double y) {
    return std::pair{0.7 + (x - 0.7) * std::cos(angle) + y * std::sin(angle),
                     -(x - 0.7) * std::sin(angle) + y * std::cos(angle)};
  };
  const struct {
    const char* name;
    std::pair<double, double> row, expected;
  } ends[] = {
      {"upper", rows.front(), turned(1.0 - yt * std::sin(theta), yt * std::cos(theta))},
      {"lower", rows.back(), turned(1.0 + yt * std::sin(theta), -yt * std::cos(theta))},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.name);
    EXPECT_NEAR(end.row.first, end.expected.first, 1e-12);
    EXPECT_NEAR(end.row.second, end.expected.second, 1e-12);
  }
}

TEST(OperationsCommandLine, ARefusedOperationWritesNothing) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand({"2412", "--flap", "0.7,0.2,10", "-o", "s.dat"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("2412: --flap: the hinge must lie inside the section"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(std::filesystem::exists(folder + "/s.dat"));
}

}  // namespace
}  // namespace kestrel::testing
