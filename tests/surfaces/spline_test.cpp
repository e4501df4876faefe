/*
 * Checks the parametric cubic spline through an outline's points, and a tridiagonal solver,
 * against answers known beforehand: chosen solutions, straight lines, a circle. The spline tests
 * share one path: outlineOf packs points, fitSpline yields segment lengths and a tangent per
 * point, segmentCoefficients turns one segment into a cubic, and evaluateSegment reads it at a
 * distance t from the segment's start. The outline must go with its own fit into
 * segmentCoefficients, since the two are combined there. splineSlope needs the fit alone.
 */
#include "surfaces/spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

using Point = std::pair<float, float>;

Outline outlineOf(const std::vector<Point>& points) {
  Outline outline;
  for (const Point& p : points) {
    outline.x.push_back(p.first);
    outline.y.push_back(p.second);
  }
  return outline;
}

// Unlike ==, this tells 0.0 from -0.0 and lets a NaN equal an identical NaN.
bool sameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The spacing of floats at the magnitude of `value`.
double ulp(float value) {
  // nextafter has to step in float: for 0.6f the gap is 2^-24, about 6e-8, while stepping from a
  // double would give a far smaller one. Only the subtraction is in double.
  return static_cast<double>(std::nextafter(std::abs(value), INFINITY)) - std::abs(value);
}

TEST(TridiagonalSolve, SolvesBothSidesOfAKnownSystem) {
  // The solutions are chosen first and the sides computed from them; the third row has no
  // sub-diagonal, so its elimination step is skipped.
  const std::vector<float> solutions[2] = {{1.0f, -2.0f, 3.0f, 0.5f}, {2.0f, 0.0f, -1.0f, 4.0f}};
  TridiagonalSystem system;
  // sub[i] ties row i to row i - 1 and super[i] ties it to row i + 1, so sub[0] and the last super
  // lie outside the matrix and stay 0.
  system.sub = {0.0f, 1.0f, 0.0f, 1.0f};
  system.diagonal = {2.0f, 4.0f, 3.0f, 2.0f};
  system.super = {1.0f, 1.0f, 2.0f, 0.0f};
  for (std::size_t c = 0; c < 2; ++c) {
    const std::vector<float>& d = solutions[c];
    for (std::size_t i = 0; i < d.size(); ++i) {
      const float before = i > 0 ? system.sub[i] * d[i - 1] : 0.0f;
      const float after = i + 1 < d.size() ? system.super[i] * d[i + 1] : 0.0f;
      // For the first side the rows give 2 - 2 = 0, 1 - 8 + 3 = -4, 0 + 9 + 1 = 10 and 3 + 1 = 4.
      system.sides[c].push_back(before + system.diagonal[i] * d[i] + after);
    }
  }
  // The solve works in place: afterwards sides holds the solutions, no longer the right-hand
  // sides.
  solveTridiagonal(system);
  for (std::size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(c == 0 ? "x" : "y");
    for (std::size_t i = 0; i < solutions[c].size(); ++i) {
      EXPECT_NEAR(system.sides[c][i], solutions[c][i], 1e-6) << "row " << i;
    }
  }
}

TEST(CubicSpline, PointsOnALineGiveTheLineItself) {
  struct Case {
    const char* name;
    std::vector<Point> points;
  } cases[] = {
      {"even spacing along x", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"uneven spacing, slanted",
       {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.15f, 1.3f}, {0.9f, 2.8f}, {1.0f, 3.0f}}},
      {"backwards and down", {{1.0f, 0.5f}, {0.75f, 0.0f}, {0.7f, -0.1f}, {0.2f, -1.1f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outline outline = outlineOf(c.points);
    const SplineFit fit = fitSpline(outline);
    const double dx = c.points.back().first - c.points.front().first;
    const double dy = c.points.back().second - c.points.front().second;
    const double length = std::hypot(dx, dy);
    const std::size_t m = c.points.size();
    ASSERT_EQ(fit.tangentX.size(), m);
    ASSERT_EQ(fit.segmentLengths.size(), m - 1);
    for (std::size_t k = 0; k < m; ++k) {
      // The tangent is a unit vector pointing the way the points run, so the third case, of slope
      // 2 but run backwards, expects about (-0.447, -0.894).
      EXPECT_NEAR(fit.tangentX[k], dx / length, 1e-6) << "point " << k;
      EXPECT_NEAR(fit.tangentY[k], dy / length, 1e-6) << "point " << k;
    }
    for (std::size_t k = 0; k + 1 < m; ++k) {
      const SegmentCubic cubic = segmentCoefficients(outline, fit, k);
      for (std::size_t axis = 0; axis < 2; ++axis) {
        // b3 goes with t squared and b4 with t cubed, so rounding in the coordinates is magnified
        // more in b4 on short segments; hence its looser bound.
        EXPECT_NEAR(cubic.b3[axis], 0.0, 1e-4) << "segment " << k;
        EXPECT_NEAR(cubic.b4[axis], 0.0, 1e-3) << "segment " << k;
      }
      const OutlinePoint point = evaluateSegment(cubic, 0.37f * fit.segmentLengths[k]);
      // Distance of the evaluated point from the line through the first point.
      const double px = point.x - c.points.front().first;
      const double py = point.y - c.points.front().second;
      // The cross product over the length is the perpendicular distance; it does not check how far
      // along the line the point lies.
      EXPECT_NEAR((px * dy - py * dx) / length, 0.0, 1e-6) << "segment " << k;
    }
  }
}

// The steps 0.75 and 1 make a 3-4-5 triangle: h is 1.25 and the tangent (0.6, 0.8), the magnitudes
// at which the tolerances are taken.
TEST(CubicSpline, TwoPointsGiveTheChordDirectionAtBothEnds) {
  const SplineFit fit = fitSpline(outlineOf({{0.25f, -0.5f}, {1.0f, 0.5f}}));
  const double h = std::hypot(0.75, 1.0);
  ASSERT_EQ(fit.segmentLengths.size(), 1u);
  EXPECT_FLOAT_EQ(fit.segmentLengths[0], static_cast<float>(h));
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(fit.tangentX[k], 0.75 / h, 4 * ulp(0.6f)) << "point " << k;
    EXPECT_NEAR(fit.tangentY[k], 1.0 / h, 4 * ulp(0.8f)) << "point " << k;
  }
}

TEST(CubicSpline, SegmentsStartOnTheirPointBitForBitAndEndOnTheNext) {
  const std::vector<Point> points = {{1.0f, 0.00126f}, {0.6f, 0.05f},  {0.2f, 0.057f},
                                     {0.01f, 0.0117f}, {0.0f, 0.0f},   {0.01f, -0.0117f},
                                     {0.2f, -0.057f},  {0.6f, -0.05f}, {1.0f, -0.00126f}};
  const Outline outline = outlineOf(points);
  const SplineFit fit = fitSpline(outline);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    SCOPED_TRACE(k);
    const SegmentCubic cubic = segmentCoefficients(outline, fit, k);
    const OutlinePoint start = evaluateSegment(cubic, 0.0f);
    EXPECT_TRUE(sameBits(start.x, points[k].first));
    EXPECT_TRUE(sameBits(start.y, points[k].second));
    // At t = 0 only the constant term is left, so the start can be exact; at the full length all
    // terms are summed in float and the end is met only to rounding.
    const OutlinePoint end = evaluateSegment(cubic, fit.segmentLengths[k]);
    EXPECT_NEAR(end.x, points[k + 1].first, 4e-7);
    EXPECT_NEAR(end.y, points[k + 1].second, 4e-7);
  }
}

TEST(CubicSpline, RelaxedEndsAndContinuousSecondDerivative) {
  const Outline outline = outlineOf(
      {{1.0f, 0.0f}, {0.5f, 0.06f}, {0.1f, 0.04f}, {0.0f, 0.0f}, {0.3f, -0.05f}, {1.0f, -0.01f}});
  const SplineFit fit = fitSpline(outline);
  const std::size_t segments = outline.size() - 1;
  // P''(t) = 2 B3 + 6 B4 t.
  auto secondDerivative = [&](std::size_t k, std::size_t axis, double t) {
    const SegmentCubic cubic = segmentCoefficients(outline, fit, k);
    return 2.0 * cubic.b3[axis] + 6.0 * cubic.b4[axis] * t;
  };
  for (std::size_t axis = 0; axis < 2; ++axis) {
    SCOPED_TRACE(axis);
    EXPECT_NEAR(secondDerivative(0, axis, 0.0), 0.0, 1e-4);
    EXPECT_NEAR(secondDerivative(segments - 1, axis, fit.segmentLengths[segments - 1]), 0.0, 1e-4);
    for (std::size_t k = 1; k < segments; ++k) {
      // Segment k - 1 at its far end and segment k at its start meet at point k, where the curve
      // must bend alike from both sides.
      const double before = secondDerivative(k - 1, axis, fit.segmentLengths[k - 1]);
      const double after = secondDerivative(k, axis, 0.0);
      // The bound is absolute for second derivatives up to 1 and relative above that.
      EXPECT_NEAR(before, after, 1e-4 * std::max(1.0, std::abs(after))) << "point " << k;
    }
  }
}

TEST(CubicSpline, SymmetricOutlineHasANearlyVerticalTangentAtTheNose) {
  std::vector<Point> points;
  const int half = 20;
  for (int i = half; i >= -half; --i) {
    // Squaring i / half crowds the points at the nose: with half = 20 the first x after it is
    // 0.0025. There y grows about as sqrt(x), so its steps stay nearly even.
    const double x = std::pow(static_cast<double>(i) / half, 2.0);
    const double y = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x);
    points.emplace_back(static_cast<float>(x), static_cast<float>(i < 0 ? -y : y));
  }
  const SplineFit fit = fitSpline(outlineOf(points));
  // i counts down from half, so the point of i = 0 has index half.
  const std::size_t nose = half;
  EXPECT_LT(std::abs(fit.tangentX[nose]), 1e-5f);
  // Rounding decides the sign of the tiny tangentX, and with it that of the slope, so just the
  // size is tested.
  EXPECT_GT(std::abs(splineSlope(fit, nose)), 1e4f);
  // Away from the nose the slope is the ordinary dy/dx of the outline.
  EXPECT_FLOAT_EQ(splineSlope(fit, 0), fit.tangentY[0] / fit.tangentX[0]);
}

TEST(CubicSpline, ExactlyVerticalTangentGetsAFiniteSlopeOfItsSign) {
  struct Case {
    float dydt;
    float slope;
  } cases[] = {{-0.9f, -kVerticalSlope}, {0.9f, kVerticalSlope}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dydt);
    // Built by hand as lengths, tangentX, tangentY: point 1 has a tangentX of exactly 0, where
    // dy/dx would divide by zero.
    const SplineFit fit{{1.0f}, {0.5f, 0.0f}, {0.1f, c.dydt}};
    EXPECT_EQ(splineSlope(fit, 1), c.slope);
  }
}

// Point 249 is midway along the arc, far from the ends, whose zero second derivative does not suit
// a circle; that disturbance fades within a few points.
TEST(CubicSpline, LongOutlineAlongACircleHasItsTangents) {
  std::vector<Point> points;
  for (int i = 0; i < 500; ++i) {
    const double angle = 0.01 * i;
    points.emplace_back(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
  }
  const SplineFit fit = fitSpline(outlineOf(points));
  // Along a circle arc the unit tangent at point k is (-sin, cos) of its angle.
  EXPECT_NEAR(fit.tangentX[249], -std::sin(2.49), 1e-4);
  EXPECT_NEAR(fit.tangentY[249], std::cos(2.49), 1e-4);
}

}  // namespace
}  // namespace kestrel
