// The placement options of the command line, checked on the numbers of the files it writes:
// a chord scales, a twist turns about its pivot, an offset moves, and a trailing edge of the
// asked thickness leaves the nose as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

struct Point {
  double x, y;
};

/// The points of a Selig file (the name line skipped), upper trailing edge first.
std::vector<Point> seligFile(const std::vector<std::string>& arguments) {
  const std::string folder = makeScratchFolder();
  std::vector<std::string> all = {"-q", "-f", "selig", "-o", "-"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ProgramRun run = runCommand(all, folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::istringstream in(run.output);
  std::string name;
  std::getline(in, name);
  std::vector<Point> points;
  for (Point p; in >> p.x >> p.y;) points.push_back(p);
  return points;
}

// A Selig file carries 7 decimals of the unit section; at a chord of 150 the same float times
// 150 carries as many, so each value agrees within half a unit of the unit file's last place
// times 150, plus the float's own rounding.
TEST(Placement, AChordOf150IsTheUnitFileTimes150) {
  for (const char* frame : {"naca", "chord"}) {
    SCOPED_TRACE(frame);
    const std::vector<Point> unit = seligFile({"--frame", frame, "-n", "60", "4415"});
    const std::vector<Point> long150 =
        seligFile({"--frame", frame, "-n", "60", "--chord", "150", "4415"});
    ASSERT_EQ(unit.size(), long150.size());
    ASSERT_EQ(unit.size(), 119u);
    for (std::size_t i = 0; i < unit.size(); ++i) {
      EXPECT_NEAR(long150[i].x, 150 * unit[i].x, 150 * 0.5e-7 + 2e-5);
      EXPECT_NEAR(long150[i].y, 150 * unit[i].y, 150 * 0.5e-7 + 2e-5);
    }
  }
}

TEST(Placement, ATwistTurnsEveryPointAboutThePivotThenTheOffsetMovesIt) {
  const std::vector<Point> unit = seligFile({"-n", "40", "2412"});
  const std::vector<Point> placed = seligFile(
      {"-n", "40", "--rotate", "8", "--pivot", "0.3", "--offset", "2,-0.5", "2412"});
  ASSERT_EQ(unit.size(), placed.size());
  const double a = 8 * std::numbers::pi / 180;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const double x = unit[i].x - 0.3, y = unit[i].y;
    EXPECT_NEAR(placed[i].x, 0.3 + x * std::cos(a) + y * std::sin(a) + 2, 2e-7);
    EXPECT_NEAR(placed[i].y, -x * std::sin(a) + y * std::cos(a) - 0.5, 2e-7);
  }
  // Nose up: the leading edge stands above the trailing edge.
  EXPECT_GT(placed[unit.size() / 2].y, placed.front().y);
}

// The textbook 2412: yt(x) = 5 t (0.2969 sqrt(x) - 0.126 x - 0.3516 x^2 + 0.2843 x^3 - k x^4)
// laid off normal to the two-parabola mean line.
Point textbookUpper(double x, double k) {
  const double t = 0.12, m = 0.02, p = 0.4;
  const double yt =
      5 * t * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
               k * x * x * x * x);
  const double yc = x <= p ? m / (p * p) * (2 * p * x - x * x)
                           : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
  const double slope = x <= p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x);
  const double theta = std::atan(slope);
  return {x - yt * std::sin(theta), yc + yt * std::cos(theta)};
}

TEST(Placement, AClosed2412EndsInOnePointAndIsTheClosedLaw) {
  const std::vector<Point> closed = seligFile({"-n", "30", "--te", "closed", "2412"});
  ASSERT_EQ(closed.size(), 59u);
  EXPECT_EQ(closed.front().y, closed.back().y);
  EXPECT_NEAR(closed.front().y, 0.0, 1e-7);
  // The upper surface, leading edge to trailing edge, against the closed law.
  for (std::size_t i = 0; i < 30; i += 3) {
    const Point& ours = closed[29 - i];
    const double x = 0.5 * (1 - std::cos(std::numbers::pi * static_cast<double>(i) / 29));
    const Point law = textbookUpper(x, 0.1036);
    EXPECT_NEAR(ours.x, law.x, 2e-7);
    EXPECT_NEAR(ours.y, law.y, 2e-7);
  }
}

/// The text a run writes to standard output, with CR LF read as LF.
std::string fileText(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"-q", "-o", "-"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const ProgramRun run = runCommand(all, makeScratchFolder());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::string text;
  for (char c : run.output) {
    if (c != '\r') text += c;
  }
  return text;
}

/// The lines of a text that start with `prefix`.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// A closed trailing edge is one point, (1, 0) exactly: the rounding of a law that closes in
// exact arithmetic (the 4-digit law's leaves 1e-17) must not leave two points 1e-17 apart,
// which Gmsh meshes as a zero-length line, a DXF outline as a duplicate vertex, and the
// properties as a trailing edge of 1e-17.
TEST(Placement, AClosedTrailingEdgeIsOnePointInEveryFormat) {
  constexpr int kPoints = 12;
  for (const char* designation : {"2412", "23012", "23112", "0012-63", "16-212", "65-212", "64A210"}) {
    SCOPED_TRACE(designation);
    const std::vector<std::string> common = {"-n", std::to_string(kPoints), "--te", "closed"};
    const auto run = [&](const char* format, std::vector<std::string> options = {}) {
      std::vector<std::string> arguments = common;
      arguments.insert(arguments.end(), options.begin(), options.end());
      arguments.insert(arguments.end(), {"-f", format, designation});
      return fileText(arguments);
    };
    // Selig: the outline starts and ends at the same point, written alike, with no sign.
    std::vector<std::string> selig;
    std::istringstream in(run("selig"));
    for (std::string line; std::getline(in, line);) selig.push_back(line);
    ASSERT_EQ(selig.size(), 2u * kPoints);
    EXPECT_EQ(selig[1], " 1.0000000  0.0000000");
    EXPECT_EQ(selig.back(), selig[1]);
    // Gmsh: each point once, the trailing edge the loop's first point, no point on top of it.
    const std::vector<std::string> points =
        linesStarting(run("geo", {"--farfield", "none"}), "Point(");
    ASSERT_EQ(points.size(), 2u * kPoints - 2);
    EXPECT_EQ(points[0], "Point(1) = {1.0000000, 0.0000000, 0, 0.0200000};");
    for (std::size_t i = 1; i < points.size(); ++i) {
      EXPECT_EQ(points[i].find("{1.0000000,"), std::string::npos) << points[i];
    }
    // DXF: the closed polyline of the outline has each point once, the edge among them.
    std::vector<std::string> dxf;
    std::istringstream dxfLines(run("dxf"));
    for (std::string line; std::getline(dxfLines, line);) dxf.push_back(line);
    const auto outline =
        std::find(std::find(dxf.begin(), dxf.end(), "LWPOLYLINE"), dxf.end(), "OUTLINE");
    const auto chord = std::find(outline, dxf.end(), "CHORD");
    ASSERT_NE(chord, dxf.end());
    std::vector<std::string> vertexX;
    std::string count;
    for (auto line = outline; line + 1 < chord; ++line) {
      if (*line == " 90") count = *(line + 1);
      if (*line == " 10") vertexX.push_back(*(line + 1));
    }
    EXPECT_EQ(count, std::to_string(2 * kPoints - 2));
    EXPECT_EQ(vertexX.size(), 2u * kPoints - 2);
    EXPECT_EQ(std::count(vertexX.begin(), vertexX.end(), "1.0000000"), 1);
    // JSON: no thickness at all.
    const std::string json = run("json");
    EXPECT_NE(json.find("\"trailing_edge_thickness\": 0.0,"), std::string::npos) << json;
  }
}

// A spacing whose first station rounds to -4e-8 (half cosine at the trailing edge) still has
// its leading edge where both surfaces meet: written once, at 0.
// A coordinate that rounds to zero is written without a sign in the formats outside the
// dialogue's menu: turned a quarter round, the nose's x is -1e-8, which seven decimals showed
// as -0.0000000. (The menu's formats keep the dialogue's bytes.)
TEST(Placement, NoNewerFormatWritesANegativeZero) {
  const std::regex negativeZero(R"((^|[^0-9.eE])-0(\.0*)?([^0-9.]|$))");
  const std::vector<std::vector<std::string>> sections = {
      {"--rotate", "90", "0012"}, {"--rotate", "180", "-n", "12", "--te", "closed", "2412"},
      {"--frame", "chord", "--rotate", "90", "65-012"}};
  for (const std::vector<std::string>& section : sections) {
    SCOPED_TRACE(::testing::PrintToString(section));
    for (const char* format : {"selig", "geo", "af", "dxf", "csv", "lednicer", "json"}) {
      SCOPED_TRACE(format);
      std::vector<std::string> arguments = {"-f", format, "--with-points"};
      if (format != std::string("json")) arguments.pop_back();
      arguments.insert(arguments.end(), section.begin(), section.end());
      const std::string text = fileText(arguments);
      std::smatch found;
      EXPECT_FALSE(std::regex_search(text, found, negativeZero)) << found.str();
    }
    std::vector<std::string> drawing = {"-q", "-o", "section.dat", "--plot", "-"};
    drawing.insert(drawing.end(), section.begin(), section.end());
    const ProgramRun run = runCommand(drawing, makeScratchFolder());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::smatch found;
    EXPECT_FALSE(std::regex_search(run.output, found, negativeZero)) << found.str();
  }
}

TEST(Placement, TheSharedLeadingEdgeIsWrittenOnceWhateverTheSpacing) {
  constexpr int kPoints = 61;
  for (const char* designation : {"2613", "16-608", "0012", "23112"}) {
    for (const char* spacing : {"half-cosine-te", "half-cosine-le", "cosine", "equal"}) {
      SCOPED_TRACE(::testing::Message() << designation << " " << spacing);
      std::vector<std::string> lines;
      std::istringstream in(fileText({"-n", std::to_string(kPoints), "-s", spacing, "-f", "selig",
                                      designation}));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      ASSERT_EQ(lines.size(), 2u * kPoints);
      EXPECT_EQ(lines[kPoints], " 0.0000000  0.0000000");
      EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[kPoints]), 1);
    }
  }
}

// Any other trailing edge adds x (H/2 - yt(1)) to the half thickness: the edge gets H, the
// nose keeps its points, in every family.
// In the chord frame the refit onto a unit chord through the foremost point changes the edge
// by the ratio of the chords, a few parts in 1e5.
TEST(Placement, AGivenTrailingEdgeThicknessIsReachedAndTheNoseKept) {
  for (const char* designation : {"0012-64", "16-012", "65-010", "2412", "biconvex:0.08"}) {
    SCOPED_TRACE(designation);
    const std::vector<Point> textbook = seligFile({"--te", "0.004", designation});
    ASSERT_FALSE(textbook.empty());
    // The thickness is laid off normal to the mean line, so the edge's two points lie H apart.
    const auto edge = [](const std::vector<Point>& p) {
      return std::hypot(p.front().x - p.back().x, p.front().y - p.back().y);
    };
    EXPECT_NEAR(edge(textbook), 0.004, 2e-7);
    const std::vector<Point> plain = seligFile({"--frame", "chord", "-n", "50", designation});
    const std::vector<Point> thick =
        seligFile({"--frame", "chord", "-n", "50", "--te", "0.004", designation});
    ASSERT_EQ(plain.size(), thick.size());
    EXPECT_NEAR(edge(thick), 0.004, 3e-5);
    const std::size_t nose = plain.size() / 2;
    EXPECT_NEAR(thick[nose].y, plain[nose].y, 1e-7);
    EXPECT_NEAR(thick[nose + 1].y, plain[nose + 1].y, 1e-5);
  }
}

}  // namespace
}  // namespace kestrel::testing
