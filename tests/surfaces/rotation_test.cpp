#include "surfaces/rotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numbers.h"

namespace kestrel {
namespace {

struct Point {
  double x, y;
};

/// A closed symmetrical outline on the unit chord, upper trailing edge first, nose at
/// index `half`, with a trailing edge of finite thickness.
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

Outline outlineOf(const std::vector<Point>& points) {
  Outline outline;
  for (const Point& p : points) {
    outline.x.push_back(static_cast<float>(p.x));
    outline.y.push_back(static_cast<float>(p.y));
  }
  return outline;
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
  const std::size_t e = 30;
  // -0.004: the leading edge above the trailing edge, as with positive camber; the larger
  // angles show that every point is turned about the pivot, not just shifted.
  for (const double beta : {-0.004, 0.25, -0.6}) {
    SCOPED_TRACE(beta);
    Outline outline = outlineOf(tilted(unit, beta, 0.003));
    std::vector<float> slopes(outline.size(), 0.5f);
    const float angle = chordAngleOf(outline, e);
    EXPECT_NEAR(angle, beta, 1e-6);
    rotateToChord(outline, slopes, e, angle);

    EXPECT_EQ(outline.x[e], 0.0f);
    EXPECT_NEAR(outline.y[e], 0.0f, 1e-6f);
    EXPECT_EQ(outline.x.front(), 1.0f);
    EXPECT_EQ(outline.x.back(), 1.0f);
    // The slopes lose tan a and nothing else.
    const float tau = static_cast<float>(std::tan(static_cast<double>(angle)));
    ASSERT_EQ(outline.size(), unit.size());
    for (std::size_t i = 0; i < unit.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(outline.x[i], unit[i].x, 2e-6);
      EXPECT_NEAR(outline.y[i], unit[i].y, 2e-6);
      EXPECT_EQ(slopes[i], static_cast<float>(0.5 - static_cast<double>(tau)));
    }
  }
}

TEST(RotationToChord, SymmetricOutlineOnlyGetsItsChordScaledToOne) {
  // Chord 2, nose at x = -0.5: the outline is moved and halved, not turned.
  const std::vector<Point> unit = unitOutline(20);
  std::vector<Point> points = unit;
  for (Point& p : points) p = {2.0 * p.x - 0.5, 2.0 * p.y};
  Outline outline = outlineOf(points);
  std::vector<float> slopes(outline.size(), 3.0f);
  const std::size_t e = 20;
  const float angle = chordAngleOf(outline, e);
  EXPECT_EQ(angle, 0.0f);
  rotateToChord(outline, slopes, e, angle);
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(outline.x[i], (points[i].x + 0.5) / 2.0, 1e-7);
    EXPECT_NEAR(outline.y[i], points[i].y / 2.0, 1e-7);
    EXPECT_EQ(slopes[i], 3.0f);
  }
  // Thickness ratio kept: the largest y of the result is that of the unit outline.
  double largest = 0.0, unitLargest = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    largest = std::max(largest, static_cast<double>(outline.y[i]));
    unitLargest = std::max(unitLargest, unit[i].y);
  }
  EXPECT_NEAR(largest, unitLargest, 1e-7);
}

TEST(RotationToChord, AngleIsMeasuredFromTheTrailingEdgeMeanHeight) {
  // Lowering by the mean trailing-edge height first: raising the whole outline leaves the
  // angle, and a leading edge above that height gives a negative angle.
  const std::vector<Point> unit = unitOutline(10);
  const double halfDegree = 0.5 * std::atan(1.0) / 45.0;
  struct Case {
    double beta, lift;
  } cases[] = {{-halfDegree, 0.0}, {-halfDegree, 0.003}, {halfDegree, -0.003}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lift);
    const float angle = chordAngleOf(outlineOf(tilted(unit, c.beta, c.lift)), 10);
    // In degrees the half degree comes back to within the rounding of the float angle and PI.
    const double degrees = static_cast<double>(angle) * 180.0 / static_cast<double>(kPi);
    EXPECT_NEAR(degrees, c.beta > 0 ? 0.5 : -0.5, 1e-7);
  }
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
