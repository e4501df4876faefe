#include "surfaces/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

using Point = std::pair<float, float>;

/// A workspace of the default size holding `points` as the outline to fit.
Workspace outlineWorkspace(const std::vector<Point>& points) {
  Workspace w;
  allocateWorkspace(w);
  ensureSplineCapacity(w, points.size());
  for (std::size_t k = 1; k <= points.size(); ++k) {
    w.contourPoints.at(1, k) = points[k - 1].first;
    w.contourPoints.at(2, k) = points[k - 1].second;
  }
  w.contourCount = static_cast<float>(points.size());
  return w;
}

bool sameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The spacing of floats at the magnitude of `value`.
double ulp(float value) {
  return static_cast<double>(std::nextafter(std::abs(value), INFINITY)) - std::abs(value);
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
    Workspace w = outlineWorkspace(c.points);
    fitSpline(w);
    const double dx = c.points.back().first - c.points.front().first;
    const double dy = c.points.back().second - c.points.front().second;
    const double length = std::hypot(dx, dy);
    const std::size_t m = c.points.size();
    for (std::size_t k = 1; k <= m; ++k) {
      EXPECT_NEAR(w.contourTangents.at(1, k), dx / length, 1e-6) << "point " << k;
      EXPECT_NEAR(w.contourTangents.at(2, k), dy / length, 1e-6) << "point " << k;
    }
    for (std::size_t k = 1; k < m; ++k) {
      computeSegmentCoefficients(w, k);
      for (std::size_t axis = 1; axis <= 2; ++axis) {
        EXPECT_NEAR(w.segmentCoefficients.at(3, axis), 0.0, 1e-4) << "segment " << k;
        EXPECT_NEAR(w.segmentCoefficients.at(4, axis), 0.0, 1e-3) << "segment " << k;
      }
      const float h = w.segmentLengths[k];
      evaluateSegment(w, 0.37f * h);
      // Distance of the evaluated point from the line through the first point.
      const double px = w.splinePoint[1] - c.points.front().first;
      const double py = w.splinePoint[2] - c.points.front().second;
      EXPECT_NEAR((px * dy - py * dx) / length, 0.0, 1e-6) << "segment " << k;
    }
  }
}

TEST(CubicSpline, TwoPointsGiveTheChordDirectionAtBothEnds) {
  Workspace w = outlineWorkspace({{0.25f, -0.5f}, {1.0f, 0.5f}});
  fitSpline(w);
  const double h = std::hypot(0.75, 1.0);
  EXPECT_FLOAT_EQ(w.segmentLengths[1], static_cast<float>(h));
  for (std::size_t k = 1; k <= 2; ++k) {
    EXPECT_NEAR(w.contourTangents.at(1, k), 0.75 / h, 4 * ulp(0.6f)) << "point " << k;
    EXPECT_NEAR(w.contourTangents.at(2, k), 1.0 / h, 4 * ulp(0.8f)) << "point " << k;
  }
}

TEST(CubicSpline, SegmentsStartOnTheirPointBitForBitAndEndOnTheNext) {
  const std::vector<Point> points = {{1.0f, 0.00126f}, {0.6f, 0.05f},  {0.2f, 0.057f},
                                     {0.01f, 0.0117f}, {0.0f, 0.0f},   {0.01f, -0.0117f},
                                     {0.2f, -0.057f},  {0.6f, -0.05f}, {1.0f, -0.00126f}};
  Workspace w = outlineWorkspace(points);
  fitSpline(w);
  for (std::size_t k = 1; k < points.size(); ++k) {
    SCOPED_TRACE(k);
    computeSegmentCoefficients(w, k);
    evaluateSegment(w, 0.0f);
    EXPECT_TRUE(sameBits(w.splinePoint[1], points[k - 1].first));
    EXPECT_TRUE(sameBits(w.splinePoint[2], points[k - 1].second));
    evaluateSegment(w, w.segmentLengths[k]);
    EXPECT_NEAR(w.splinePoint[1], points[k].first, 4e-7);
    EXPECT_NEAR(w.splinePoint[2], points[k].second, 4e-7);
  }
}

TEST(CubicSpline, RelaxedEndsAndContinuousSecondDerivative) {
  const std::vector<Point> points = {{1.0f, 0.0f}, {0.5f, 0.06f},  {0.1f, 0.04f},
                                     {0.0f, 0.0f}, {0.3f, -0.05f}, {1.0f, -0.01f}};
  Workspace w = outlineWorkspace(points);
  fitSpline(w);
  const std::size_t m = points.size();
  // P''(t) = 2 B3 + 6 B4 t.
  auto secondDerivative = [&](std::size_t k, std::size_t axis, double t) {
    computeSegmentCoefficients(w, k);
    return 2.0 * w.segmentCoefficients.at(3, axis) + 6.0 * w.segmentCoefficients.at(4, axis) * t;
  };
  for (std::size_t axis = 1; axis <= 2; ++axis) {
    SCOPED_TRACE(axis);
    EXPECT_NEAR(secondDerivative(1, axis, 0.0), 0.0, 1e-4);
    EXPECT_NEAR(secondDerivative(m - 1, axis, w.segmentLengths[m - 1]), 0.0, 1e-4);
    for (std::size_t k = 2; k < m; ++k) {
      const double before = secondDerivative(k - 1, axis, w.segmentLengths[k - 1]);
      const double after = secondDerivative(k, axis, 0.0);
      EXPECT_NEAR(before, after, 1e-4 * std::max(1.0, std::abs(after))) << "point " << k;
    }
  }
}

TEST(CubicSpline, SymmetricOutlineHasANearlyVerticalTangentAtTheNose) {
  std::vector<Point> points;
  const int half = 20;
  for (int i = half; i >= -half; --i) {
    const double x = std::pow(static_cast<double>(i) / half, 2.0);
    const double y = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x);
    points.emplace_back(static_cast<float>(x), static_cast<float>(i < 0 ? -y : y));
  }
  Workspace w = outlineWorkspace(points);
  fitSpline(w);
  const std::size_t nose = half + 1;
  EXPECT_LT(std::abs(w.contourTangents.at(1, nose)), 1e-5f);
  EXPECT_GT(std::abs(splineSlope(w, nose)), 1e4f);
  // Away from the nose the slope is the ordinary dy/dx of the outline.
  EXPECT_FLOAT_EQ(splineSlope(w, 1), w.contourTangents.at(2, 1) / w.contourTangents.at(1, 1));
}

TEST(CubicSpline, ExactlyVerticalTangentGetsAFiniteSlopeOfItsSign) {
  Workspace w;
  allocateWorkspace(w);
  w.contourTangents.at(1, 3) = 0.0f;
  w.contourTangents.at(2, 3) = -0.9f;
  EXPECT_EQ(splineSlope(w, 3), -kVerticalSlope);
  w.contourTangents.at(2, 3) = 0.9f;
  EXPECT_EQ(splineSlope(w, 3), kVerticalSlope);
}

TEST(CubicSpline, OutlineLongerThanTheAllocationIsFitted) {
  Workspace w;
  w.limits.computationalPoints = 10;  // room for 40 points
  allocateWorkspace(w);
  std::vector<Point> points;
  for (int i = 0; i < 500; ++i) {
    const double angle = 0.01 * i;
    points.emplace_back(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
  }
  ensureSplineCapacity(w, points.size());
  for (std::size_t k = 1; k <= points.size(); ++k) {
    w.contourPoints.at(1, k) = points[k - 1].first;
    w.contourPoints.at(2, k) = points[k - 1].second;
  }
  w.contourCount = 500;
  fitSpline(w);
  // Along a circle arc the unit tangent at point k is (-sin, cos) of its angle.
  EXPECT_NEAR(w.contourTangents.at(1, 250), -std::sin(2.49), 1e-4);
  EXPECT_NEAR(w.contourTangents.at(2, 250), std::cos(2.49), 1e-4);
}

}  // namespace
}  // namespace kestrel
