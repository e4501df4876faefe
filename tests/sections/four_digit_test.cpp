/*
 * Pins the 4-digit half thickness and mean line to independently worked numbers, then holds the
 * laws of a whole section to those two functions station by station. The second step compares with
 * exact equality, so the numeric truth rests on the pointwise tests alone: a wrong coefficient
 * shows up there, a wrong digit scaling or station order in the section tests.
 */
#include "sections/four_digit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stations/distributions.h"

namespace kestrel {
namespace {

// Takes the digits as they are read in the designation, not as fractions: 2, 4, 12 must come out
// of the laws as m = 0.02, p = 0.4 and a ratio of 0.12.
DesignationDigits fourDigits(float m, float p, float tc) {
  DesignationDigits d;
  d.digitM = m;
  d.digitP = p;
  d.digitsTC = tc;
  return d;
}

// Independent values of yt = (1.4845 sqrt(x) - 0.63 x - 1.758 x^2 + 1.4215 x^3 - 0.5075 x^4) t.
TEST(FourDigitThickness, PolynomialAtChosenStations) {
  // At x = 1 the coefficients sum to 0.0105, and 0.0105 * 0.12 = 0.00126, so the trailing edge
  // stays open.
  struct Case {
    float x;
    double expected;
  } cases[] = {{0.0f, 0.0}, {0.3f, 0.0600172664}, {0.5f, 0.0529402520}, {1.0f, 0.00126}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(fourDigitThickness(c.x, 0.12f), c.expected, 4 * 7.5e-9);
  }
}

// The square root of a negative station would be NaN. The expected value is the linear term alone,
// about 3.3e-9, so the root term must add nothing.
TEST(FourDigitThickness, StationJustBelowZeroGivesZeroNotNaN) {
  const float x = -4.37e-8f;
  EXPECT_NEAR(fourDigitThickness(x, 0.12f), -0.63 * x * 0.12, 1e-15);
  EXPECT_FALSE(std::isnan(fourDigitThickness(x, 0.12f)));
}

TEST(FourDigitMeanLine, ForwardAndAftOfTheMaximumCamber) {
  struct Case {
    float x, m, p;
    double camber, slope;
  } cases[] = {
      // 2412 forward of p, at p (forward formulas), and aft of it.
      {0.2f, 0.02f, 0.4f, 0.015, 0.05},
      {0.4f, 0.02f, 0.4f, 0.02, 0.0},
      {0.7f, 0.02f, 0.4f, 0.015, -0.02 * 2 / 0.36 * 0.3},
      {1.0f, 0.02f, 0.4f, 0.0, -0.02 * 2 / 0.36 * 0.6},
      // A second digit of 0: every station is aft of p, yc = m (1 - x^2), slope -2 m x.
      {0.5f, 0.02f, 0.0f, 0.015, -0.02},
      // No camber.
      {0.5f, 0.0f, 0.4f, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " m " << c.m << " p " << c.p);
    const MeanLinePoint point = fourDigitMeanLine(c.x, c.m, c.p);
    EXPECT_NEAR(point.camber, c.camber, 2e-9);
    EXPECT_NEAR(point.slope, c.slope, 1e-8);
  }
}

TEST(FourDigitLaws, Section2412AtTheComputationalStations) {
  const std::vector<float> stations = computationalStations(100);
  const SectionLaws laws = fourDigitLaws(fourDigits(2, 4, 12), stations);
  ASSERT_EQ(laws.size(), 100u);
  EXPECT_EQ(laws.thicknessRatio, 0.12f);
  for (std::size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.thickness[i], fourDigitThickness(stations[i], 0.12f));
    // Exact equality also requires the digits 2 and 4 to scale to the very floats 0.02f and 0.4f.
    const MeanLinePoint line = fourDigitMeanLine(stations[i], 0.02f, 0.4f);
    EXPECT_EQ(laws.camber[i], line.camber);
    EXPECT_EQ(laws.camberSlope[i], line.slope);
  }
  ASSERT_EQ(laws.x[99], 1.0f);
  EXPECT_NEAR(laws.thickness[99], 0.00126, 1e-9);
}

// With p = 0 as well as m = 0 the camber must still be an exact zero; a NaN from a division by p
// would fail these comparisons.
TEST(FourDigitLaws, SymmetricalSectionHasNoCamber) {
  const std::vector<float> stations = fullCosineStations(61);
  const SectionLaws laws = fourDigitLaws(fourDigits(0, 0, 12), stations);
  ASSERT_EQ(laws.size(), 61u);
  for (std::size_t i = 0; i < 61; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
  }
}

}  // namespace
}  // namespace kestrel
