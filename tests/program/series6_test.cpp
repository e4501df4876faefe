// Whole-program runs of the 6- and 6A-series families with piped answers, compared with the
// LED files they write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "program_runner.h"

namespace kestrel::testing {
namespace {

struct Point {
  double x = 0, y = 0;
};

struct LedSurfaces {
  std::vector<std::string> lines;
  std::vector<Point> upper, lower;
};

/// Splits an LED file of `points` points per surface into its two surfaces.
LedSurfaces readLed(const std::string& path, std::size_t points) {
  LedSurfaces led;
  led.lines = splitCrLfLines(readFile(path));
  if (led.lines.size() != 2 * points + 4) return led;
  auto parse = [](const std::string& line) {
    Point p;
    EXPECT_EQ(std::sscanf(line.c_str(), "%lf %lf", &p.x, &p.y), 2) << line;
    return p;
  };
  for (std::size_t i = 0; i < points; ++i) {
    led.upper.push_back(parse(led.lines[3 + i]));
    led.lower.push_back(parse(led.lines[4 + points + i]));
  }
  return led;
}

/// The 61 full-cosine stations x = (1 - cos(pi (i - 1) / 60)) / 2.
double fullCosineStation(std::size_t i) {
  return 0.5 * (1.0 - std::cos(M_PI * double(i) / 60.0));
}

/// Half a unit of the seventh decimal the file keeps, and a little for the float values.
constexpr double kPrinted = 2e-7;

void expectAtFullCosineStations(const LedSurfaces& led) {
  ASSERT_EQ(led.upper.size(), 61u);
  ASSERT_EQ(led.lower.size(), 61u);
  for (std::size_t i = 0; i < 61; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(led.upper[i].x, fullCosineStation(i), kPrinted);
    EXPECT_EQ(led.lower[i].x, led.upper[i].x);
  }
  EXPECT_EQ(led.lines[3], " 0.0000000 0.0000000");
  EXPECT_EQ(led.lines[65], " 0.0000000 0.0000000");
}

// 65-212 with a = 1, redistributed onto 61 full-cosine stations. At 50 % chord the a = 1.0
// mean line has zero slope, so the surfaces there are yc +- yt of the tables: yc = 0.2 x
// 5.515 %, yt = 5.757 % (65-012 form).
TEST(Series6Run, Section65212RedistributedToFullCosineStations) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runProgram(
      {"n", "6", "4", "61", "6", "5", "2", "12", "", "", "n", "wing.led", "1"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find(" Enter Value Of a For Camberline (0-1)[1]? \n"), std::string::npos);
  const LedSurfaces led = readLed(folder + "/wing.led", 61);
  ASSERT_EQ(led.lines.size(), 126u);
  EXPECT_EQ(led.lines[0], " NACA 6 SERIES AIRFOIL P = 5.0, M = 2.0, T/C = 12.0");
  EXPECT_EQ(led.lines[1], "      61.       61.");
  EXPECT_EQ(led.lines[2], "");
  EXPECT_EQ(led.lines[64], "");
  expectAtFullCosineStations(led);

  const double camber = 0.2 * 0.05515, halfThickness = 0.05757;
  EXPECT_NEAR(led.upper[30].y, camber + halfThickness, kPrinted);
  EXPECT_NEAR(led.lower[30].y, camber - halfThickness, kPrinted);
  // Closed trailing edge; the upper surface above the lower one everywhere between the ends.
  EXPECT_NEAR(led.upper[60].y, 0.0, kPrinted);
  EXPECT_NEAR(led.lower[60].y, 0.0, kPrinted);
  for (std::size_t i = 1; i < 60; ++i) EXPECT_GT(led.upper[i].y, led.lower[i].y) << i + 1;
}

// 65-212 with the bypass: the 26 table stations, each surface point laid off from the tables
// (65-012 form, a = 1.0 mean line times 0.2) perpendicular to the mean line.
TEST(Series6Run, Section65212BypassedAtTheTableStations) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runProgram(
      {"n", "6", "4", "61", "6", "5", "2", "12", "", "y", "n", "wing.led", "1"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const LedSurfaces led = readLed(folder + "/wing.led", 26);
  ASSERT_EQ(led.lines.size(), 56u);
  EXPECT_EQ(led.lines[1], "      26.       26.");
  struct Station {
    double x, yt, yc, slope;  // percent, percent, percent (cl = 1), plain (cl = 1)
  } stations[] = {
      {0.5, 0.923, 0.25, 0.42120}, {5, 2.606, 1.58, 0.23430},   {25, 5.406, 4.475, 0.08745},
      {50, 5.757, 5.515, 0.0},     {75, 3.059, 4.475, -0.08745}, {95, 0.356, 1.58, -0.23430},
  };
  const std::size_t lineOf[] = {1, 5, 10, 15, 20, 24};  // their indices among the 26
  for (std::size_t k = 0; k < 6; ++k) {
    const Station& s = stations[k];
    SCOPED_TRACE(s.x);
    const double theta = std::atan(0.2 * s.slope);
    const double x = s.x / 100, yt = s.yt / 100, yc = 0.2 * s.yc / 100;
    const Point upper = led.upper[lineOf[k]], lower = led.lower[lineOf[k]];
    EXPECT_NEAR(upper.x, x - std::sin(theta) * yt, kPrinted);
    EXPECT_NEAR(upper.y, yc + std::cos(theta) * yt, kPrinted);
    EXPECT_NEAR(lower.x, x + std::sin(theta) * yt, kPrinted);
    EXPECT_NEAR(lower.y, yc - std::cos(theta) * yt, kPrinted);
  }
}

// 64A010, redistributed: symmetric, with the blunt 6A trailing edge of 0.021 % on each side.
// The full-cosine stations at 25, 50 and 75 % are table stations: 4.606, 4.684 and 2.623 %.
TEST(Series6Run, Section64A010RedistributedToFullCosineStations) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runProgram({"n", "7", "4", "61", "6", "4", "0", "10", "", "n", "wing.led", "1"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.output.find("Camberline"), std::string::npos);
  const LedSurfaces led = readLed(folder + "/wing.led", 61);
  ASSERT_EQ(led.lines.size(), 126u);
  EXPECT_EQ(led.lines[0], " NACA 6A SERIES AIRFOIL P = 4.0, M = 0.0, T/C = 10.0");
  EXPECT_EQ(led.lines[1], "      61.       61.");
  expectAtFullCosineStations(led);

  for (std::size_t i = 0; i < 61; ++i) EXPECT_EQ(led.lower[i].y, -led.upper[i].y) << i + 1;
  const struct {
    std::size_t index;
    double y;
  } tabulated[] = {{20, 0.04606}, {30, 0.04684}, {40, 0.02623}};
  for (const auto& t : tabulated) EXPECT_NEAR(led.upper[t.index].y, t.y, kPrinted) << t.index;
  EXPECT_EQ(led.lines[63], " 1.0000000 0.0002100");
  EXPECT_EQ(led.lines[125], " 1.0000000 -.0002100");
}

}  // namespace
}  // namespace kestrel::testing
