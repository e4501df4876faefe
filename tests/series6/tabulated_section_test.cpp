#include "series6/tabulated_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kestrel {
namespace {

/// A few float steps at the size of `scale`.
double fewUlps(double scale) {
  return 4.0 * std::ldexp(1.0, std::ilogb(std::fabs(scale)) - 23);
}

float interpolate(const std::vector<float>& x, const std::vector<float>& y, float X) {
  return tableInterpolate(x, y, X);
}

// y = x^2 through three points: every node slope comes from the one parabola, so the formula
// reproduces the parabola at the nodes and where the tangents meet it.
TEST(TableInterpolate, ThreePointsOfAParabola) {
  const std::vector<float> x = {0, 1, 2}, y = {0, 1, 4};
  struct Case {
    float X, expected;
    const char* why;
  } cases[] = {
      {0.5f, 0.25f, "branch P > 0"},
      {1.0f, 1.0f, "matched in the search"},
      {2.0f, 4.0f, "last point, through the formula"},
      {3.0f, 9.0f, "extrapolated, branch P < 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(interpolate(x, y, c.X), c.expected);
  }
}

TEST(TableInterpolate, FourPointsWithAPeak) {
  const std::vector<float> x = {0, 1, 2, 3}, y = {0, 0, 1, 0};
  // Branch P < 0 at 1.25: node slopes 0.5 and 0 (parabolas through points 1-3 and 2-4), chord
  // 0.25, g1 = 0.125 - 0.25, g2 = 1 - 0.25: (2.5 - 3)(-0.09375) / (-0.875) + 0.25 = 11/56.
  EXPECT_NEAR(interpolate(x, y, 1.25f), 11.0 / 56.0, fewUlps(0.2));
  EXPECT_NEAR(interpolate(x, y, 1.25f), 0.1964286, 5e-8);
  // At the middle of the interval the factor 2X - x_lo - x_hi of the P < 0 branch is 0.
  EXPECT_EQ(interpolate(x, y, 1.5f), 0.5f);
}

TEST(TableInterpolate, OnePairGivesItsValueAndTwoPairsTheChord) {
  EXPECT_EQ(interpolate({2}, {7}, -100.0f), 7.0f);
  EXPECT_EQ(interpolate({2}, {7}, 2.0f), 7.0f);
  EXPECT_EQ(interpolate({0, 2}, {1, 5}, 0.5f), 2.0f);
  EXPECT_EQ(interpolate({0, 2}, {1, 5}, 3.0f), 7.0f);
  EXPECT_EQ(interpolate({0, 2}, {1, 5}, -1.0f), -1.0f);
}

// Every node is reproduced: matched in the search, or at the last node through the formula
// to within the last bit.
TEST(TableInterpolate, PassesThroughEveryNode) {
  const std::vector<float> x = {0.06f, 0.08f, 0.09000001f, 0.10f, 0.12f, 0.15f, 0.18f, 0.21f};
  const std::vector<float> y = {0.03f, 0.04f, 0.045f, 0.05f, 0.06f, 0.075f, 0.09f, 0.105f};
  for (std::size_t k = 0; k + 1 < x.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(interpolate(x, y, x[k]), y[k]);
  }
  EXPECT_NEAR(interpolate(x, y, x.back()), y.back(), fewUlps(y.back()));
}

TEST(TableInterpolate, StraightLineDataGiveTheLineInsideAndOutside) {
  // y = 2x + 1 at uneven abscissae: every tangent lies on the chord, P = 0.
  const std::vector<float> x = {0, 0.5f, 2, 3, 7}, y = {1, 2, 5, 7, 15};
  for (float X : {-2.0f, 0.25f, 1.0f, 2.5f, 6.0f, 10.0f}) {
    SCOPED_TRACE(X);
    EXPECT_NEAR(interpolate(x, y, X), 2.0 * X + 1.0, fewUlps(2.0 * X + 1.0));
  }
}

// Stineman's formula does not overshoot monotone data: between two nodes of an increasing
// table the value stays between their ordinates, even next to a sharp step.
TEST(TableInterpolate, MonotoneDataStayWithinEachInterval) {
  const std::vector<float> x = {0, 1, 2, 3, 4, 5}, y = {0, 0.01f, 0.02f, 1, 1.01f, 1.02f};
  for (std::size_t k = 0; k + 1 < x.size(); ++k) {
    for (int step = 1; step < 10; ++step) {
      const float X = x[k] + 0.1f * float(step);
      SCOPED_TRACE(X);
      const float value = interpolate(x, y, X);
      EXPECT_GE(value, y[k]);
      EXPECT_LE(value, y[k + 1]);
    }
  }
}

}  // namespace
}  // namespace kestrel
