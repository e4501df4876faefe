// The textbook frame of a 6-series section at stations of the user's choosing, from the file
// the command line writes: at the table's stations the table's section, between them the
// thickness form interpolated and the mean line from its formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "program_runner.h"
#include "series6/section_database.h"

namespace kestrel::testing {
namespace {

struct Point {
  double x = 0, y = 0;
};

// The table's stations as the station file writes them, so that they read as the table's.
const char* const kTableStations[] = {"0",    "0.005", "0.0075", "0.0125", "0.025", "0.05", "0.075",
                                      "0.1",  "0.15",  "0.2",    "0.25",   "0.3",   "0.35", "0.4",
                                      "0.45", "0.5",   "0.55",   "0.6",    "0.65",  "0.7",  "0.75",
                                      "0.8",  "0.85",  "0.9",    "0.95",   "1"};
constexpr std::size_t kTableCount = std::size(kTableStations);

// The 65-012 form (row 22) and the a = 1 line (rows 83, 84) of the table, in chords.
constexpr std::size_t kForm65012 = 22, kLineOrdinates = 83, kLineSlopes = 84;
double tableValue(std::size_t row, std::size_t station) {
  return sectionDatabase().at(row, station + 1) / (row == kLineSlopes ? 1.0 : 100.0);
}

// The uniform-load line of design lift cl and its slope.
double uniformCamber(double x, double cl) {
  return -cl / (4 * std::numbers::pi) * ((1 - x) * std::log(1 - x) + x * std::log(x));
}
double uniformSlope(double x, double cl) {
  return cl / (4 * std::numbers::pi) * std::log((1 - x) / x);
}

// The half thickness between the table's stations by Lagrange's cubic in the chord angle
// through the four nearest stations: another interpolation than the program's.
double lagrangeThickness(double x) {
  std::vector<double> phi, y;
  for (std::size_t i = 0; i < kTableCount; ++i) {
    phi.push_back(std::acos(1 - 2 * std::stod(kTableStations[i])));
    y.push_back(tableValue(kForm65012, i));
  }
  const double at = std::acos(1 - 2 * x);
  std::size_t first =
      static_cast<std::size_t>(std::upper_bound(phi.begin(), phi.end(), at) - phi.begin());
  first = std::clamp<std::size_t>(first, 2, kTableCount - 2) - 2;
  double sum = 0;
  for (std::size_t i = first; i < first + 4; ++i) {
    double term = y[i];
    for (std::size_t j = first; j < first + 4; ++j) {
      if (j != i) term *= (at - phi[j]) / (phi[i] - phi[j]);
    }
    sum += term;
  }
  return sum;
}

TEST(Series6Textbook, AtTheTableStationsTheTableAndBetweenThemTheInterpolatedForm) {
  // 160 stations: the table's 26 and 134 full-cosine ones between them (of 137 steps, none
  // of which meets a table station).
  std::vector<std::string> stations(std::begin(kTableStations), std::end(kTableStations));
  for (int i = 2; i <= 135; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", 0.5 - std::cos(i * std::numbers::pi / 137) / 2);
    stations.push_back(text);
  }
  std::sort(stations.begin(), stations.end(),
            [](const std::string& a, const std::string& b) { return std::stod(a) < std::stod(b); });
  ASSERT_EQ(stations.size(), 160u);
  std::string file;
  for (const std::string& s : stations) file += s + "\n";
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/stations.txt", file);

  const ProgramRun run =
      runCommand({"-f", "selig", "--stations", "stations.txt", "-o", "w.dat", "65-212"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "w.dat: NACA 65-212, selig, 160 points per surface\n");
  std::istringstream in(readFile(folder + "/w.dat"));
  std::string name;
  std::getline(in, name);
  std::vector<Point> points;
  for (Point p; in >> p.x >> p.y;) points.push_back(p);
  ASSERT_EQ(points.size(), 2 * stations.size() - 1);

  const double cl = 0.2;
  std::size_t table = 0;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const double x = std::stod(stations[i]);
    SCOPED_TRACE(x);
    const Point upper = points[stations.size() - 1 - i], lower = points[stations.size() - 1 + i];
    const auto own = std::find(std::begin(kTableStations), std::end(kTableStations), stations[i]);
    if (own != std::end(kTableStations)) {
      // The table's section itself: laid off normal to the table's line.
      const auto k = static_cast<std::size_t>(own - std::begin(kTableStations));
      const double yt = tableValue(kForm65012, k), yc = cl * tableValue(kLineOrdinates, k);
      const double theta = std::atan(cl * tableValue(kLineSlopes, k));
      EXPECT_NEAR(upper.x, x - yt * std::sin(theta), 2e-7);
      EXPECT_NEAR(upper.y, yc + yt * std::cos(theta), 2e-7);
      if (i > 0) {
        EXPECT_NEAR(lower.x, x + yt * std::sin(theta), 2e-7);
        EXPECT_NEAR(lower.y, yc - yt * std::cos(theta), 2e-7);
      }
      ++table;
      continue;
    }
    // Between them: the surfaces straddle the mean line of the formula by the half thickness.
    const double yt = std::hypot(upper.x - lower.x, upper.y - lower.y) / 2;
    const double theta = std::atan(uniformSlope(x, cl));
    EXPECT_NEAR((upper.x + lower.x) / 2, x, 2e-7);
    EXPECT_NEAR((upper.y + lower.y) / 2, uniformCamber(x, cl), 2e-7);
    EXPECT_NEAR(std::atan2(lower.x - upper.x, upper.y - lower.y), theta, 2e-7 / yt + 1e-6);
    // The thickness within the interpolation's measured error (leave one out: 4e-4 of the
    // chord to x = 0.9, 9e-4 behind it) of another interpolation of the same form.
    EXPECT_NEAR(yt, lagrangeThickness(x), x < 0.9 ? 4e-4 : 9e-4);
  }
  EXPECT_EQ(table, kTableCount);
}

}  // namespace
}  // namespace kestrel::testing
