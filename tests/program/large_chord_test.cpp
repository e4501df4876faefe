// A section placed at a large chord, written by the real program: every digit a file prints is
// the value of the section itself, against an independent construction in double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

// Binary fractions, so that the stations the file gives are the values here exactly.
const std::vector<double> kStations = {0, 0.0078125, 0.03125, 0.125, 0.25, 0.5, 0.75, 0.9375, 1};

struct Point {
  double x, y;
};

/// The textbook 2412 at station x, both surfaces, from the published formulas.
std::pair<Point, Point> section2412(double x) {
  const double m = 0.02, p = 0.4, t = 0.12;
  const double yt = 5 * t *
                    (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x +
                     0.2843 * x * x * x - 0.1015 * x * x * x * x);
  const double q = x <= p ? p * p : (1 - p) * (1 - p);
  const double yc = x <= p ? m / q * (2 * p * x - x * x) : m / q * (1 - 2 * p + 2 * p * x - x * x);
  const double theta = std::atan(2 * m / q * (p - x));
  return {{x - yt * std::sin(theta), yc + yt * std::cos(theta)},
          {x + yt * std::sin(theta), yc - yt * std::cos(theta)}};
}

/// The outline in the Selig order (upper from the trailing edge, the nose once, lower), times
/// the chord.
std::vector<Point> expectedOutline(double chord, const std::vector<double>& stations = kStations) {
  std::vector<Point> outline;
  for (std::size_t i = stations.size(); i-- > 0;) outline.push_back(section2412(stations[i]).first);
  for (std::size_t i = 1; i < stations.size(); ++i) outline.push_back(section2412(stations[i]).second);
  for (Point& p : outline) p = {p.x * chord, p.y * chord};
  return outline;
}

/// The decimals a number's text has after its point.
int decimalsOf(const std::string& text) {
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

/// The file the program writes for 2412 at the stations (those above, or `spacing` such as
/// {"-n", "41"}) and chord in the format.
std::string writtenFile(const std::string& chord, const char* format,
                        std::vector<std::string> spacing = {"--stations", "x.txt"}) {
  const std::string folder = makeScratchFolder();
  std::string stations;
  for (double x : kStations) {
    char line[40];
    std::snprintf(line, sizeof line, "%.17g\n", x);
    stations += line;
  }
  writeTextFile(folder + "/x.txt", stations);
  std::vector<std::string> arguments = {"-q", "--chord", chord, "-f", format, "-o", "out", "2412"};
  arguments.insert(arguments.begin() + 1, spacing.begin(), spacing.end());
  const ProgramRun run = runCommand(arguments, folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  return readFile(folder + "/out");
}

// Every printed value lies within half a unit of its own last printed place of the section's
// value (and a margin far below that place for the construction's own rounding); a chord too
// long for seven honest decimals gets fewer.
TEST(LargeChord, SeligDigitsAreTheSectionsOwn) {
  const struct {
    const char* chord;
    bool fewerDecimals;
  } cases[] = {{"1", false}, {"1e6", false}, {"1e9", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    std::istringstream in(writtenFile(c.chord, "selig"));
    std::string name;
    std::getline(in, name);
    const std::vector<Point> expected = expectedOutline(std::stod(c.chord));
    std::size_t i = 0;
    for (std::string x, y; in >> x >> y; ++i) {
      ASSERT_LT(i, expected.size());
      for (const auto& [text, value] : {std::pair{x, expected[i].x}, std::pair{y, expected[i].y}}) {
        SCOPED_TRACE(text);
        const int decimals = decimalsOf(text);
        EXPECT_EQ(decimals < 7, c.fewerDecimals);
        EXPECT_LE(std::fabs(std::stod(text) - value),
                  0.5 * std::pow(10.0, -decimals) + 1e-13 * std::stod(c.chord));
      }
    }
    EXPECT_EQ(i, expected.size());
  }
}

/// Each CSV row within 1e-8 of the expected point, and a row for each.
void expectCsvNear(const std::string& text, const std::vector<Point>& expected) {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::size_t i = 0;
  while (std::getline(in, line)) {
    ASSERT_LT(i, expected.size());
    SCOPED_TRACE(line);
    double x = 0, y = 0;
    char comma = 0;
    std::istringstream fields(line);
    fields >> x >> comma >> y;
    EXPECT_NEAR(x, expected[i].x, 1e-8);
    EXPECT_NEAR(y, expected[i].y, 1e-8);
    ++i;
  }
  EXPECT_EQ(i, expected.size());
}

// The CSV file carries each double's shortest text: at a chord of 1e6 it reads back within
// the double construction's own rounding of the section, at the stations of a file and at the
// cosine spacing's, which are computed in double too.
TEST(LargeChord, CsvCarriesTheDoubles) {
  std::vector<double> cosine;
  for (int i = 0; i <= 40; ++i) cosine.push_back((1 - std::cos(i * std::numbers::pi / 40)) / 2);
  const struct {
    const char* name;
    std::vector<std::string> spacing;
    std::vector<double> stations;
  } cases[] = {{"a station file", {"--stations", "x.txt"}, kStations},
               {"41 cosine stations", {"-n", "41"}, cosine}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectCsvNear(writtenFile("1e6", "csv", c.spacing), expectedOutline(1e6, c.stations));
  }
}

}  // namespace
}  // namespace kestrel::testing

