#include "sections/five_digit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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
    float l, p;
    double r, rTolerance, k1, k1Tolerance;
  } cases[] = {
      {2, 3, 0.20255, 5e-6, 15.946, 5e-4},  // 230
      {2, 1, 0.05806, 5e-6, 350.6, 0.05},   // 210
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.l << c.p << 0);
    const auto line = solveFiveDigitMeanLine(c.l, c.p, 0);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->r, c.r, c.rTolerance);
    EXPECT_NEAR(line->k1, c.k1, c.k1Tolerance);
    EXPECT_FALSE(line->reflexed);
  }
}

// The published constants of the reflexed lines 221 to 251: r, k1 and k2/k1.
struct PublishedReflexedLine {
  float p;
  double r, k1, k21;
};
constexpr PublishedReflexedLine kPublishedReflexedLines[] = {
    {2, 0.1300, 51.99, 0.000764},
    {3, 0.2170, 15.793, 0.00677},
    {4, 0.3180, 6.520, 0.0303},
    {5, 0.4410, 3.191, 0.1355},
};

TEST(FiveDigitMeanLine, ReflexedConstantsComeFromTheirOwnDefinition) {
  // r: no moment about the quarter chord; k21: maximum camber at p; k1: design lift 0.3. The
  // published r are given to three places, the published k1 lie 0.2 % to 1.7 % above the
  // design lift of thin-aerofoil theory, and k21 follows r steeply at 221.
  for (const PublishedReflexedLine& published : kPublishedReflexedLines) {
    SCOPED_TRACE(published.p);
    const auto line = solveFiveDigitMeanLine(2, published.p, 1);
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->reflexed);
    EXPECT_NEAR(line->r, published.r, 1.1e-3);
    EXPECT_NEAR(line->k1, published.k1, 0.018 * published.k1);
    EXPECT_NEAR(line->k21, published.k21, 0.2 * published.k21);
  }
}

// Both sets of constants of every published row: the table's, and the lines solved from their
// definitions in double precision (r to 5 or 6 places, k1 to 5 figures, k2/k1 to 3).
TEST(FiveDigitMeanLine, PublishedAndComputedConstantsOfEachRow) {
  const struct Row {
    float p, q;
    double publishedR, publishedK1, publishedK21, computedR, computedK1, computedK21;
  } rows[] = {
      {1, 0, 0.0580, 361.4, 0.0, 0.058082, 350.33, 0.0},
      {2, 0, 0.1260, 51.64, 0.0, 0.125744, 51.577, 0.0},
      {3, 0, 0.2025, 15.957, 0.0, 0.202682, 15.920, 0.0},
      {4, 0, 0.2900, 6.643, 0.0, 0.290309, 6.6240, 0.0},
      {5, 0, 0.3910, 3.230, 0.0, 0.391344, 3.2228, 0.0},
      {2, 1, 0.1300, 51.99, 0.000764, 0.13075, 51.120, 0.000916},
      {3, 1, 0.2170, 15.793, 0.00677, 0.21601, 15.691, 0.006213},
      {4, 1, 0.3180, 6.520, 0.0303, 0.31792, 6.5073, 0.03020},
      {5, 1, 0.4410, 3.191, 0.1355, 0.44083, 3.1755, 0.13488},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << 2 << row.p << row.q);
    const auto published = solveFiveDigitMeanLine(2, row.p, row.q, MeanLineConstants::Published);
    ASSERT_TRUE(published.has_value());
    EXPECT_EQ(published->reflexed, row.q == 1);
    EXPECT_EQ(published->r, row.publishedR);
    EXPECT_EQ(published->k1, row.publishedK1);
    if (row.q == 1) {
      EXPECT_EQ(published->k21, row.publishedK21);
    }
    // k1 scales with the design lift, r and k2/k1 do not.
    const auto doubled = solveFiveDigitMeanLine(4, row.p, row.q, MeanLineConstants::Published);
    ASSERT_TRUE(doubled.has_value());
    EXPECT_DOUBLE_EQ(doubled->k1, 2 * row.publishedK1);
    EXPECT_EQ(doubled->r, row.publishedR);

    const auto computed = solveFiveDigitMeanLine(2, row.p, row.q, MeanLineConstants::Computed);
    ASSERT_TRUE(computed.has_value());
    EXPECT_NEAR(computed->r, row.computedR, 5e-6);
    EXPECT_NEAR(computed->k1, row.computedK1, 5e-5 * row.computedK1);
    if (row.q == 1) {
      EXPECT_NEAR(computed->k21, row.computedK21, 5e-4 * row.computedK21);
    }
    // Converged: the standard line's camber position is p, the reflexed line's moment is 0.
    const double p = row.p / 20.0, r = computed->r;
    if (row.q == 0) {
      EXPECT_NEAR(r * (1 - std::sqrt(r / 3)), p, 1e-12);
    } else {
      EXPECT_NEAR(*solveReflexedBreakPoint(p), r, 1e-12);
    }
  }
  // Digits without a row take the computed line; the chord frame's single-precision line
  // stays within its 1e-4 tolerance of it.
  for (const float digitP : {6.0f, 2.5f}) {
    SCOPED_TRACE(digitP);
    const auto published = solveFiveDigitMeanLine(2, digitP, 0, MeanLineConstants::Published);
    const auto computed = solveFiveDigitMeanLine(2, digitP, 0, MeanLineConstants::Computed);
    const auto single = solveFiveDigitMeanLine(2, digitP, 0);
    ASSERT_TRUE(published && computed && single);
    EXPECT_EQ(published->r, computed->r);
    EXPECT_EQ(published->k1, computed->k1);
    EXPECT_NEAR(single->r, computed->r, 5e-4);
    EXPECT_NE(single->r, computed->r);
  }
}

TEST(FiveDigitMeanLine, ReflexedLineHasNoQuarterChordMomentAndTheDesignLift) {
  // Thin-aerofoil theory by plain quadrature over theta, apart from the closed forms of the
  // program: A_n = 2/pi * integral of dyc/dx cos(n theta); cm(c/4) = pi/4 (A2 - A1); cl = pi A1.
  for (const float digitL : {1.0f, 2.0f, 4.0f}) {
    for (const PublishedReflexedLine& published : kPublishedReflexedLines) {
      SCOPED_TRACE(::testing::Message() << digitL << published.p << 1);
      const auto line = solveFiveDigitMeanLine(digitL, published.p, 1);
      ASSERT_TRUE(line.has_value());
      constexpr int kSteps = 20000;
      double a1 = 0.0, a2 = 0.0;
      for (int i = 0; i < kSteps; ++i) {
        const double theta = (i + 0.5) * std::numbers::pi / kSteps;
        const double x = (1.0 - std::cos(theta)) / 2.0;
        const double r = line->r, k21 = line->k21, t = k21 * std::pow(1 - r, 3) + r * r * r;
        const double slope = line->k1 / 6.0 *
                             (x <= r ? 3 * (x - r) * (x - r) - t : 3 * k21 * (x - r) * (x - r) - t);
        a1 += slope * std::cos(theta) * 2.0 / kSteps;
        a2 += slope * std::cos(2 * theta) * 2.0 / kSteps;
      }
      EXPECT_NEAR(std::numbers::pi / 4 * (a2 - a1), 0.0, 2e-4 * std::fabs(a1));
      EXPECT_NEAR(std::numbers::pi * a1, 0.15 * digitL, 1e-5);
    }
  }
}

TEST(FiveDigitMeanLine, ReflexedLineWithoutABreakPointIsRejected) {
  for (const float digitP : {0.0f, -1.0f, 20.0f, 1e30f}) {
    SCOPED_TRACE(digitP);
    EXPECT_FALSE(solveFiveDigitMeanLine(2, digitP, 1).has_value());
  }
  for (const float digitP : {1.0f, 2.5f, 8.0f}) {
    SCOPED_TRACE(digitP);
    const auto line = solveFiveDigitMeanLine(2, digitP, 1);
    ASSERT_TRUE(line.has_value());
    EXPECT_GT(line->r, digitP / 20.0f);
    EXPECT_LT(line->r, 1.0f);
  }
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
    const float r = static_cast<float>(line->r);
    const MeanLinePoint atR = fiveDigitMeanLinePoint(*line, r);
    const MeanLinePoint behind = fiveDigitMeanLinePoint(*line, std::nextafter(r, 2.0f));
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
