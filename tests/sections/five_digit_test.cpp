#include "sections/five_digit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/numbers.h"
#include "sections/four_digit.h"
#include "stations/distributions.h"

namespace kestrel {
namespace {

DesignationDigits fiveDigits(float l, float p, float q, float tc) {
  DesignationDigits d;
  d.digitL = l;
  d.digitP = p;
  d.digitQ = q;
  d.digitsTC = tc;
  return d;
}

TEST(ArcSine, EndsAreExactAndTheRestIsTheArcsine) {
  EXPECT_EQ(arcSine(0.0f), 0.0f);
  EXPECT_EQ(arcSine(1.0f), kPi / 2.0f);
  EXPECT_EQ(arcSine(-1.0f), -kPi / 2.0f);
  for (const float a : {0.5f, -0.5f, 0.595f, 0.99f, -0.999f, 1e-6f}) {
    SCOPED_TRACE(a);
    EXPECT_FLOAT_EQ(arcSine(a), static_cast<float>(std::asin(static_cast<double>(a))));
  }
  // Beyond the range the angle stays at the end instead of becoming NaN.
  EXPECT_EQ(arcSine(1.5f), kPi / 2.0f);
  EXPECT_EQ(arcSine(-2.0f), -kPi / 2.0f);
}

TEST(FiveDigitMeanLine, BreakPointAndFactorsOfKnownSections) {
  struct Case {
    float l, p, q;
    double r, rTolerance, k1, k1Tolerance;
    bool reflexed;
  } cases[] = {
      {2, 3, 0, 0.20255, 5e-6, 15.946, 5e-4, false},  // 230
      {2, 1, 0, 0.05806, 5e-6, 350.6, 0.05, false},   // 210
      // The reflexed line keeps the r and k1 of the standard line of the same digits.
      {2, 3, 1, 0.20255, 5e-6, 15.946, 5e-4, true},  // 231
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.l << c.p << c.q);
    const auto line = solveFiveDigitMeanLine(c.l, c.p, c.q);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->r, c.r, c.rTolerance);
    EXPECT_NEAR(line->k1, c.k1, c.k1Tolerance);
    EXPECT_EQ(line->reflexed, c.reflexed);
  }
  const auto reflexed = solveFiveDigitMeanLine(2, 3, 1);
  ASSERT_TRUE(reflexed.has_value());
  EXPECT_NEAR(reflexed->k21, -5.1e-5, 0.05e-5);
}

TEST(FiveDigitMeanLine, MaximumCamberLiesAtTheDesignPosition) {
  for (const float digitP : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f}) {
    SCOPED_TRACE(digitP);
    const auto line = solveFiveDigitMeanLine(2, digitP, 0);
    ASSERT_TRUE(line.has_value());
    double bestX = 0.0, bestCamber = -1.0;
    for (int i = 0; i <= 10000; ++i) {
      const float x = static_cast<float>(i / 10000.0);
      const float camber = fiveDigitMeanLinePoint(*line, x).camber;
      if (camber > bestCamber) bestCamber = camber, bestX = x;
    }
    EXPECT_NEAR(bestX, digitP / 20.0, 2e-3);
  }
}

TEST(FiveDigitMeanLine, ClosedAtBothEndsAndSmoothAtTheBreakPoint) {
  for (const float q : {0.0f, 1.0f}) {
    SCOPED_TRACE(q);
    const auto line = solveFiveDigitMeanLine(2, 3, q);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(fiveDigitMeanLinePoint(*line, 0.0f).camber, 0.0, 1e-9);
    EXPECT_NEAR(fiveDigitMeanLinePoint(*line, 1.0f).camber, 0.0, 1e-9);
    // The forward part ends at r; the aft part starts just behind it.
    const MeanLinePoint atR = fiveDigitMeanLinePoint(*line, line->r);
    const MeanLinePoint behind = fiveDigitMeanLinePoint(*line, std::nextafter(line->r, 2.0f));
    EXPECT_NEAR(atR.camber, behind.camber, 1e-6);
    EXPECT_NEAR(atR.slope, behind.slope, 1e-5);
  }
  // The standard line is straight behind r: yc = k1/6 r^3 (1 - x).
  const auto standard = solveFiveDigitMeanLine(2, 3, 0);
  ASSERT_TRUE(standard.has_value());
  const double k = standard->k1 / 6.0 * std::pow(standard->r, 3.0);
  EXPECT_NEAR(fiveDigitMeanLinePoint(*standard, 0.6f).camber, k * 0.4, 1e-7);
  EXPECT_NEAR(fiveDigitMeanLinePoint(*standard, 0.6f).slope, -k, 1e-7);
}

TEST(FiveDigitMeanLine, SecondDigitsWithoutABreakPointAreRejected) {
  // p = P / 20 must lie above 0 and below 1 - 1/sqrt(3) = 0.4226 (P = 8.453) for r < 1;
  // at P = 9 no r exists at all. None of these may loop on.
  for (const float digitP : {0.0f, -1.0f, 8.5f, 8.8f, 9.0f, 20.0f, 1e30f}) {
    SCOPED_TRACE(digitP);
    EXPECT_FALSE(solveFiveDigitMeanLine(2, digitP, 0).has_value());
    EXPECT_FALSE(hasFiveDigitMeanLine(fiveDigits(2, digitP, 0, 12)));
    // Without camber no mean line is needed, so any second digit will do.
    EXPECT_TRUE(hasFiveDigitMeanLine(fiveDigits(0, digitP, 0, 12)));
  }
  for (const float digitP : {0.5f, 1.0f, 5.0f, 8.0f, 8.45f}) {
    SCOPED_TRACE(digitP);
    const auto line = solveFiveDigitMeanLine(2, digitP, 0);
    ASSERT_TRUE(line.has_value());
    EXPECT_GT(line->r, 0.0f);
    EXPECT_LT(line->r, 1.0f);
    EXPECT_TRUE(std::isfinite(line->k1));
    EXPECT_TRUE(hasFiveDigitMeanLine(fiveDigits(2, digitP, 0, 12)));
  }
  EXPECT_FALSE(solveBreakPoint(0.45f).has_value());
  EXPECT_FALSE(solveBreakPoint(0.44f).has_value());
}

TEST(FiveDigitLaws, Section23012AtTheComputationalStations) {
  const std::vector<float> stations = computationalStations(100);
  const SectionLaws laws = fiveDigitLaws(fiveDigits(2, 3, 0, 12), stations);
  ASSERT_EQ(laws.size(), 100u);
  EXPECT_EQ(laws.thicknessRatio, 0.12f);
  const auto line = solveFiveDigitMeanLine(2, 3, 0);
  ASSERT_TRUE(line.has_value());
  for (std::size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.thickness[i], fourDigitThickness(stations[i], 0.12f));
    EXPECT_EQ(laws.camber[i], fiveDigitMeanLinePoint(*line, stations[i]).camber);
    EXPECT_EQ(laws.camberSlope[i], fiveDigitMeanLinePoint(*line, stations[i]).slope);
  }
  // 0.0105 t at the trailing edge, where the mean line closes.
  ASSERT_EQ(laws.x[99], 1.0f);
  EXPECT_NEAR(laws.thickness[99], 0.00126, 1e-9);
  EXPECT_NEAR(laws.camber[99], 0.0, 1e-9);
}

TEST(FiveDigitLaws, FirstDigitZeroHasNoCamber) {
  // A second digit of 0 gives no mean line; without camber none is needed.
  const std::vector<float> stations = fullCosineStations(21);
  const SectionLaws laws = fiveDigitLaws(fiveDigits(0, 0, 0, 12), stations);
  ASSERT_EQ(laws.size(), 21u);
  for (std::size_t i = 0; i < 21; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
  }
  EXPECT_EQ(laws.thickness[20], fourDigitThickness(1.0f, 0.12f));
}

TEST(FiveDigitLaws, ThirdDigitChoosesTheStandardOrTheReflexedLine) {
  const std::vector<float> stations = computationalStations(100);
  const auto camberOf = [&](float q) {
    return fiveDigitLaws(fiveDigits(2, 3, q, 12), stations).camber;
  };
  const std::vector<float> standard = camberOf(0.0f);
  const std::vector<float> reflexed = camberOf(1.0f);
  ASSERT_NE(standard, reflexed);
  // Digits outside 0 to 1 are taken as the nearest line; any digit above 0 is reflexed.
  struct Case {
    float third;
    bool inRange;
    bool reflexed;
  } cases[] = {
      {0, true, false}, {1, true, true}, {2, false, true}, {-1, false, false}, {0.5f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    EXPECT_EQ(camberOf(c.third), c.reflexed ? reflexed : standard);
    EXPECT_EQ(isStandardOrReflexed(fiveDigits(2, 3, c.third, 12)), c.inRange);
  }
}

}  // namespace
}  // namespace kestrel
