// The textbook frame in double precision: the section's points against the published formulas
// evaluated here, independently, in double.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/engine.h"

namespace kestrel {
namespace {

struct Formula {
  double yt, yc, slope;
};

/// The 4-digit half thickness (open trailing edge) for ratio t.
double halfThickness(double x, double t) {
  return 5.0 * t *
         (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
          0.1015 * x * x * x * x);
}

Formula fourDigit(double x, double m, double p, double t) {
  if (x <= p) {
    return {halfThickness(x, t), m / (p * p) * (2 * p * x - x * x), 2 * m / (p * p) * (p - x)};
  }
  const double q = (1 - p) * (1 - p);
  return {halfThickness(x, t), m / q * (1 - 2 * p + 2 * p * x - x * x), 2 * m / q * (p - x)};
}

/// The 5-digit lines of the published table: the standard line of r and k1, the reflexed line
/// of r, k1 and k2/k1 (zero for the standard line).
Formula fiveDigit(double x, double r, double k1, double k21, bool reflexed, double t) {
  if (!reflexed) {
    if (x <= r) {
      return {halfThickness(x, t), k1 / 6 * (x * x * x - 3 * r * x * x + r * r * (3 - r) * x),
              k1 / 6 * (3 * x * x - 6 * r * x + r * r * (3 - r))};
    }
    return {halfThickness(x, t), k1 / 6 * r * r * r * (1 - x), -k1 / 6 * r * r * r};
  }
  const double tail = k21 * std::pow(1 - r, 3), r3 = r * r * r;
  const double c = x <= r ? 1.0 : k21;
  return {halfThickness(x, t), k1 / 6 * (c * std::pow(x - r, 3) - tail * x - r3 * x + r3),
          k1 / 6 * (3 * c * std::pow(x - r, 2) - tail - r3)};
}

struct Case {
  const char* name;
  float family, m, p, q, tc;
  std::function<Formula(double)> formula;
};

TEST(PreciseTextbookFrame, PointsAreThePublishedFormulasInDouble) {
  const std::vector<Case> cases = {
      {"2412", 1, 2, 4, 0, 12, [](double x) { return fourDigit(x, 0.02, 0.4, 0.12); }},
      {"4415", 1, 4, 4, 0, 15, [](double x) { return fourDigit(x, 0.04, 0.4, 0.15); }},
      {"23012", 2, 2, 3, 0, 12,
       [](double x) { return fiveDigit(x, 0.2025, 15.957, 0.0, false, 0.12); }},
      {"23112", 2, 2, 3, 1, 12,
       [](double x) { return fiveDigit(x, 0.2170, 15.793, 0.00677, true, 0.12); }},
      {"44015", 2, 4, 4, 0, 15,
       [](double x) { return fiveDigit(x, 0.2900, 6.643 * 2, 0.0, false, 0.15); }},
  };
  // Stations that are no binary fractions as well as ones that are; each is the float given.
  const std::vector<float> stations = {0.0f,  0.0125f, 0.05f, 0.1f, 0.2025f, 0.3f,
                                       0.45f, 0.6f,    0.8f,  0.95f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionRequest request;
    request.family = c.family;
    if (c.family == 1) {
      request.digits.digitM = c.m;
      request.digits.digitP = c.p;
    } else {
      request.digits.digitL = c.m;
      request.digits.digitP = c.p;
      request.digits.digitQ = c.q;
    }
    request.digits.digitsTC = c.tc;
    request.frame = Frame::Naca;
    request.stations.given = stations;
    const EngineResult result = runEngine(request);
    ASSERT_FALSE(result.refusal) << result.refusal->message;
    ASSERT_TRUE(result.section.precise.has_value());
    const PreciseSurfaces& s = *result.section.precise;
    ASSERT_EQ(s.size(), stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const double x = stations[i];
      const Formula f = c.formula(x);
      const double theta = std::atan(f.slope);
      SCOPED_TRACE(x);
      EXPECT_NEAR(s.upperX[i], x - f.yt * std::sin(theta), 1e-12);
      EXPECT_NEAR(s.upperY[i], f.yc + f.yt * std::cos(theta), 1e-12);
      EXPECT_NEAR(s.lowerX[i], x + f.yt * std::sin(theta), 1e-12);
      EXPECT_NEAR(s.lowerY[i], f.yc - f.yt * std::cos(theta), 1e-12);
      // The single-precision points are those rounded.
      EXPECT_EQ(result.section.surfaces.upperY[i], static_cast<float>(s.upperY[i]));
    }
  }
}

SectionRequest request2412(Frame frame) {
  SectionRequest request;
  request.digits.digitM = 2.0f;
  request.digits.digitP = 4.0f;
  request.digits.digitsTC = 12.0f;
  request.frame = frame;
  return request;
}

// The operations work on the double points: a flap of 2412 keeps the fixed part as the
// published formulas give it and turns the trailing edge about the hinge, both to a double's
// rounding (the floats would be 1e-8 off).
TEST(PreciseTextbookFrame, AFlapKeepsTheDoublePoints) {
  SectionRequest request = request2412(Frame::Naca);
  // The hinge cuts and joins the surfaces within a few hundredths of x/c = 0.7.
  request.stations.given = {0.0f, 0.0125f, 0.05f, 0.1f, 0.3f, 0.6f, 0.8f, 0.95f, 1.0f};
  const std::size_t fixed = 6;
  request.operations.operations.flap = FlapSetting{0.7, 0.0, false, 10.0};
  const EngineResult result = runEngine(request);
  ASSERT_FALSE(result.refusal) << result.refusal->message;
  ASSERT_TRUE(result.section.precise.has_value());
  const PreciseSurfaces& s = *result.section.precise;

  const auto surfacesAt = [](double x) {
    const Formula f = fourDigit(x, 0.02, 0.4, 0.12);
    const double theta = std::atan(f.slope);
    return std::array<double, 4>{x - f.yt * std::sin(theta), f.yc + f.yt * std::cos(theta),
                                 x + f.yt * std::sin(theta), f.yc - f.yt * std::cos(theta)};
  };
  // The shorter surface gets points put between its own, so each point is looked for.
  const auto nearest = [](const std::vector<double>& xs, const std::vector<double>& ys, double x,
                          double y) {
    double distance = 1.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      distance = std::min(distance, std::hypot(xs[i] - x, ys[i] - y));
    }
    return distance;
  };
  for (std::size_t i = 0; i < fixed; ++i) {
    const double x = request.stations.given[i];
    SCOPED_TRACE(x);
    const std::array<double, 4> p = surfacesAt(x);
    EXPECT_LT(nearest(s.upperX, s.upperY, p[0], p[1]), 1e-12);
    EXPECT_LT(nearest(s.lowerX, s.lowerY, p[2], p[3]), 1e-12);
  }
  // Clockwise about (0.7, 0), trailing edge down.
  const double angle = 10.0 * std::numbers::pi / 180.0;
  const auto turned = [&](double x, double y) {
    return std::array<double, 2>{0.7 + (x - 0.7) * std::cos(angle) + y * std::sin(angle),
                                 -(x - 0.7) * std::sin(angle) + y * std::cos(angle)};
  };
  const std::array<double, 4> edge = surfacesAt(1.0);
  const std::array<double, 2> upper = turned(edge[0], edge[1]), lower = turned(edge[2], edge[3]);
  EXPECT_NEAR(s.upperX.back(), upper[0], 1e-12);
  EXPECT_NEAR(s.upperY.back(), upper[1], 1e-12);
  EXPECT_NEAR(s.lowerX.back(), lower[0], 1e-12);
  EXPECT_NEAR(s.lowerY.back(), lower[1], 1e-12);
  EXPECT_EQ(result.section.surfaces.lowerY.back(), static_cast<float>(s.lowerY.back()));
}

// The chord frame stays in single precision: no double points, the floats as they were.
TEST(PreciseTextbookFrame, TheChordFrameHasNoDoublePointsUnlessPlaced) {
  SectionRequest request = request2412(Frame::Chord);
  EXPECT_FALSE(runEngine(request).section.precise.has_value());
  request.placement.chord = 3.0f;
  const EngineResult placed = runEngine(request);
  ASSERT_TRUE(placed.section.precise.has_value());
  // Placed in double from the unit floats: the float points are the doubles rounded.
  for (std::size_t i = 0; i < placed.section.surfaces.size(); ++i) {
    EXPECT_EQ(placed.section.surfaces.lowerX[i],
              static_cast<float>(placed.section.precise->lowerX[i]));
  }
}

}  // namespace
}  // namespace kestrel
