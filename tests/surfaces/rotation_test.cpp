#include "surfaces/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "driver/dialogue.h"

namespace kestrel {
namespace {

struct Point {
  double x, y;
};

/// A closed symmetrical outline on the unit chord, upper trailing edge first, nose at
/// point `half` + 1, with a trailing edge of finite thickness.
std::vector<Point> unitOutline(int half) {
  std::vector<Point> points;
  for (int i = half; i >= -half; --i) {
    const double x = std::pow(static_cast<double>(i) / half, 2.0);
    const double y = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x +
                            0.2843 * x * x * x - 0.1015 * x * x * x * x);
    points.push_back({x, i < 0 ? -y : y});
  }
  return points;
}

/// A workspace holding `points` as the dense outline, each with slope `slope`.
Workspace denseOutline(const std::vector<Point>& points, float slope) {
  Workspace w;
  startUp(w);
  allocateWorkspace(w);
  for (std::size_t i = 1; i <= points.size(); ++i) {
    w.contourPoints.at(1, i) = static_cast<float>(points[i - 1].x);
    w.contourPoints.at(2, i) = static_cast<float>(points[i - 1].y);
    w.splineRhs.at(1, i) = slope;
  }
  w.denseCount = static_cast<float>(points.size());
  w.leadingEdgeIndex = static_cast<float>((points.size() + 1) / 2);
  return w;
}

/// The outline turned through `beta` about (1, 0), then raised by `lift`, as a cambered
/// section's dense outline sits before the rotation.
std::vector<Point> tilted(const std::vector<Point>& points, double beta, double lift) {
  std::vector<Point> result;
  for (const Point& p : points) {
    const double dx = p.x - 1.0;
    result.push_back({1.0 + dx * std::cos(beta) - p.y * std::sin(beta),
                      dx * std::sin(beta) + p.y * std::cos(beta) + lift});
  }
  return result;
}

TEST(RotationToChord, TiltedOutlineReturnsToTheUnitChord) {
  const std::vector<Point> unit = unitOutline(30);
  const std::size_t last = unit.size();
  // -0.004: the leading edge above the trailing edge, as with positive camber; the larger
  // angles show that every point is turned about the pivot, not just shifted.
  for (const double beta : {-0.004, 0.25, -0.6}) {
    SCOPED_TRACE(beta);
    Workspace w = denseOutline(tilted(unit, beta, 0.003), 0.5f);
    ScriptedConsole console;
    rotateToChord(w, console);

    EXPECT_NEAR(w.chordAngle, beta, 1e-6);
    const std::size_t e = toIndex(w.leadingEdgeIndex);
    EXPECT_EQ(w.contourPoints.at(1, e), 0.0f);
    EXPECT_NEAR(w.contourPoints.at(2, e), 0.0f, 1e-6f);
    EXPECT_EQ(w.contourPoints.at(1, 1), 1.0f);
    EXPECT_EQ(w.contourPoints.at(1, last), 1.0f);
    // The slopes lose tan a and nothing else.
    const float tau = static_cast<float>(std::tan(static_cast<double>(w.chordAngle)));
    for (std::size_t i = 1; i <= last; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(w.contourPoints.at(1, i), unit[i - 1].x, 2e-6);
      EXPECT_NEAR(w.contourPoints.at(2, i), unit[i - 1].y, 2e-6);
      EXPECT_EQ(w.splineRhs.at(1, i), static_cast<float>(0.5 - static_cast<double>(tau)));
    }
  }
}

TEST(RotationToChord, SymmetricOutlineOnlyGetsItsChordScaledToOne) {
  // Chord 2, nose at x = -0.5: the outline is moved and halved, not turned.
  std::vector<Point> points = unitOutline(20);
  for (Point& p : points) p = {2.0 * p.x - 0.5, 2.0 * p.y};
  Workspace w = denseOutline(points, 3.0f);
  ScriptedConsole console;
  rotateToChord(w, console);
  EXPECT_EQ(w.chordAngle, 0.0f);
  for (std::size_t i = 1; i <= points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(w.contourPoints.at(1, i), (points[i - 1].x + 0.5) / 2.0, 1e-7);
    EXPECT_NEAR(w.contourPoints.at(2, i), points[i - 1].y / 2.0, 1e-7);
    EXPECT_EQ(w.splineRhs.at(1, i), 3.0f);
  }
  // Thickness ratio kept: the largest y of the result is that of the unit outline.
  double largest = 0.0, unitLargest = 0.0;
  for (std::size_t i = 1; i <= points.size(); ++i) {
    largest = std::max(largest, static_cast<double>(w.contourPoints.at(2, i)));
    unitLargest = std::max(unitLargest, unitOutline(20)[i - 1].y);
  }
  EXPECT_NEAR(largest, unitLargest, 1e-7);
}

TEST(RotationToChord, PrintsItsStageAndTheAngleInDegrees) {
  Workspace w = denseOutline(tilted(unitOutline(10), -0.5 * std::atan(1.0) / 45.0, 0.0), 0.0f);
  ScriptedConsole console;
  rotateToChord(w, console);
  ASSERT_EQ(console.entries().size(), 2u);
  const ScriptedConsole::Entry& stage = console.entries()[0];
  const ScriptedConsole::Entry& angle = console.entries()[1];
  EXPECT_EQ(stage.text, "Performing Rotation");
  EXPECT_EQ(stage.row, 12);
  EXPECT_EQ(stage.column, 30);
  // The text is the angle in degrees with eight decimals; the half degree comes back to within
  // the rounding of the float angle and PI.
  ASSERT_EQ(angle.text.size(), std::string("Angle = -0.50000000 Deg").size());
  EXPECT_EQ(angle.text.substr(0, 8), "Angle = ");
  EXPECT_EQ(angle.text.substr(19), " Deg");
  EXPECT_NEAR(std::stod(angle.text.substr(8, 11)), -0.5, 1e-7);
  EXPECT_EQ(angle.row, 13);
  EXPECT_EQ(angle.column, 28);
  EXPECT_EQ(console.clears(), 1);
}

TEST(RotationToChord, AngleLineHasTwoIntegerPositionsAndEightDecimals) {
  struct Case {
    float degrees;
    const char* text;
  } cases[] = {
      {0.0f, "Angle =  0.00000000 Deg"},
      {-0.0811952f, "Angle = -0.08119520 Deg"},
      {12.25f, "Angle = 12.25000000 Deg"},
      {-1.5f, "Angle = -1.50000000 Deg"},
      // Too wide for the field: in full after a percent sign.
      {-12.25f, "Angle = %-12.25000000 Deg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(chordAngleLine(c.degrees), c.text);
  }
}

}  // namespace
}  // namespace kestrel
