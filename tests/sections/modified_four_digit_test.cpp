/*
 * Tests the modified 4-digit thickness law from the inside out: first the coefficients solved for
 * a maximum-thickness position and leading-edge index, then the half thickness they give forward
 * and aft of that position, then whole sections at lists of stations. The section tests compare
 * exactly with the pointwise functions, so the published coefficients and the t/2 condition carry
 * the numeric proof. The last tests fix which positions are accepted and up to where the law keeps
 * its promised thickness.
 */
#include "sections/modified_four_digit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sections/four_digit.h"
#include "stations/distributions.h"
#include "digits_of.h"

namespace kestrel {
namespace {

// The expected value stays text because its count of decimals sets the tolerance; as a number,
// trailing zeros would be lost.
struct Coefficient {
  const char* name;
  float value;
  std::string expected;
};

// Published values to the decimals they are given with: within half a unit of the last one.
void expectCoefficients(std::initializer_list<Coefficient> cases) {
  for (const Coefficient& c : cases) {
    SCOPED_TRACE(c.name);
    // Each expected text needs a decimal point, since the count starts there: "-0.0675459" has 10
    // characters with the point at index 2, so 7 decimals and a tolerance of 5e-8.
    const auto decimals = static_cast<double>(c.expected.size() - c.expected.find('.') - 1);
    EXPECT_NEAR(c.value, std::stod(c.expected), 0.5 * std::pow(10.0, -decimals));
  }
}

TEST(ModifiedFourDigitLaw, CoefficientsForNormalNoseAndMaximumThicknessAt30Percent) {
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.3f, 6.0f);
  EXPECT_EQ(law.xm, 0.3f);
  EXPECT_EQ(law.d0, 0.002f);
  expectCoefficients({{"d1", law.d1, "0.233641"},
                      {"d2", law.d2, "-0.0675459"},
                      {"d3", law.d3, "-0.0946101"},
                      {"a0", law.a0, "0.296904"},
                      {"a1", law.a1, "-0.0962495"},
                      {"a2", law.a2, "-0.542254"},
                      {"a3", law.a3, "0.557655"}});
}

TEST(ModifiedFourDigitLaw, CoefficientsForLeadingEdgeIndex4) {
  // 0012-43: a smaller nose radius; the aft coefficients depend on xm alone.
  const ModifiedFourDigitLaw normal = modifiedFourDigitLaw(0.3f, 6.0f);
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.3f, 4.0f);
  // The nose coefficient is proportional to the index: 0.296904 * 4 / 6 = 0.197936.
  expectCoefficients({{"a0", law.a0, "0.197936"}});
  EXPECT_EQ(law.d1, normal.d1);
  EXPECT_EQ(law.d2, normal.d2);
  EXPECT_EQ(law.d3, normal.d3);
  // The 16-series law: index 4, maximum thickness at half chord.
  const ModifiedFourDigitLaw half = modifiedFourDigitLaw(0.5f, 4.0f);
  expectCoefficients({{"a0", half.a0, "0.197936"},
                      {"a1", half.a1, "-0.048508"},
                      {"a2", half.a2, "-0.005588"},
                      {"a3", half.a3, "-0.114488"},
                      {"d1", half.d1, "0.464349"},
                      {"d2", half.d2, "-0.681398"},
                      {"d3", half.d3, "0.289398"}});
}

// For xm = 0.3 the aft part gives 0.002 + 0.233641 * 0.7 - 0.0675459 * 0.49 - 0.0946101 * 0.343 =
// 0.1, and 5 * 0.12 * 0.1 = 0.06, which is t/2.
TEST(ModifiedFourDigitThickness, HalfThicknessAtMaximumAndTrailingEdge) {
  struct Case {
    float xm, index;
  } cases[] = {{0.3f, 6.0f}, {0.3f, 4.0f}, {0.5f, 4.0f}, {0.4f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "xm " << c.xm << " I " << c.index);
    const ModifiedFourDigitLaw law = modifiedFourDigitLaw(c.xm, c.index);
    // Both parts reach t/2 at xm (the forward part is used there) and the aft part leaves
    // 5 t 0.002 = 0.01 t at the trailing edge; the coefficients are rounded to floats.
    EXPECT_FLOAT_EQ(modifiedFourDigitThickness(0.12f, law, c.xm), 0.06f);
    // The next float after xm is the first station on the aft part, so this and the line before it
    // catch a step where the two parts meet.
    EXPECT_FLOAT_EQ(modifiedFourDigitThickness(0.12f, law, std::nextafter(c.xm, 1.0f)), 0.06f);
    EXPECT_FLOAT_EQ(modifiedFourDigitThickness(0.12f, law, 1.0f), 0.0012f);
    EXPECT_EQ(modifiedFourDigitThickness(0.12f, law, 0.0f), 0.0f);
    // xm is the maximum.
    for (const float x : {c.xm - 0.05f, c.xm - 0.01f, c.xm + 0.01f, c.xm + 0.05f}) {
      EXPECT_LT(modifiedFourDigitThickness(0.12f, law, x), 0.06f) << x;
    }
    EXPECT_EQ(modifiedFourDigitThickness(0.0f, law, 0.2f), 0.0f);
  }
}

// The index may change only the part forward of xm. Aft of it the values must be identical, not
// merely close, and 0.31 lies just behind the joint at 0.3.
TEST(ModifiedFourDigitThickness, SmallerIndexGivesAThinnerNoseOnly) {
  const ModifiedFourDigitLaw normal = modifiedFourDigitLaw(0.3f, 6.0f);
  const ModifiedFourDigitLaw sharp = modifiedFourDigitLaw(0.3f, 4.0f);
  for (const float x : {0.005f, 0.02f, 0.1f}) {
    EXPECT_LT(modifiedFourDigitThickness(0.12f, sharp, x),
              modifiedFourDigitThickness(0.12f, normal, x))
        << x;
  }
  for (const float x : {0.31f, 0.6f, 0.9f}) {
    EXPECT_EQ(modifiedFourDigitThickness(0.12f, sharp, x),
              modifiedFourDigitThickness(0.12f, normal, x))
        << x;
  }
}

TEST(ModifiedFourDigitThickness, StationJustBelowZeroGivesNoNaN) {
  // The first station of the half-cosine spacing towards 1 lies a rounding error below 0.
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.3f, 6.0f);
  const float x = -4.37e-8f;
  const float yt = modifiedFourDigitThickness(0.12f, law, x);
  EXPECT_FALSE(std::isnan(yt));
  // Only the linear term remains, about 2.5e-9. Taking the root of the station's absolute value
  // instead would avoid NaN too, but would add about 3.7e-5 and fail here.
  EXPECT_NEAR(yt, 5.0 * 0.12 * law.a1 * x, 1e-12);
}

TEST(ModifiedFourDigitLaws, Section0012Dash63) {
  // Equal spacing of 11 points puts stations at 0, 0.3 and 1.
  const std::vector<float> stations = equalStations(11);
  const SectionLaws laws = modifiedFourDigitLaws(digitsOf(0, 0, 12, 6, 3), stations);
  ASSERT_EQ(laws.size(), 11u);
  EXPECT_EQ(laws.thicknessRatio, 0.12f);
  ASSERT_EQ(laws.x[0], 0.0f);
  EXPECT_EQ(laws.thickness[0], 0.0f);
  // The inner station may be off by rounding, so it gets a tolerance; the end stations are
  // required to be exactly 0 and 1, because the thickness checks there depend on it.
  EXPECT_NEAR(laws.x[3], 0.3f, 1e-7);
  EXPECT_NEAR(laws.thickness[3], 0.06, 1e-7);
  ASSERT_EQ(laws.x[10], 1.0f);
  EXPECT_FLOAT_EQ(laws.thickness[10], 0.0012f);
  for (std::size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
  }
}

// The mean line takes m and p from the first two digits; the appended 6 and 3 must affect the
// thickness alone.
TEST(ModifiedFourDigitLaws, CamberedSectionUsesTheFourDigitMeanLine) {
  const std::vector<float> stations = computationalStations(100);
  const SectionLaws laws = modifiedFourDigitLaws(digitsOf(2, 4, 12, 6, 3), stations);
  ASSERT_EQ(laws.size(), 100u);
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.3f, 6.0f);
  for (std::size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    const MeanLinePoint line = fourDigitMeanLine(stations[i], 0.02f, 0.4f);
    EXPECT_EQ(laws.camber[i], line.camber);
    EXPECT_EQ(laws.camberSlope[i], line.slope);
    EXPECT_EQ(laws.thickness[i], modifiedFourDigitThickness(0.12f, law, stations[i]));
  }
}

// Digits 0 and 10 would put xm on an end of the chord and leave one of the two parts without
// length, so both limits are excluded.
TEST(ModifiedFourDigitLaws, ThicknessPositionMustLieInsideTheChord) {
  for (const float t : {0.5f, 3.0f, 9.9f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(isUsableThicknessPosition(t));
    const SectionLaws laws =
        modifiedFourDigitLaws(digitsOf(0, 0, 12, 6, t), equalStations(11));
    for (std::size_t i = 0; i < 11; ++i) EXPECT_TRUE(std::isfinite(laws.thickness[i])) << i;
  }
  for (const float t : {0.0f, -1.0f, 10.0f, 10.5f}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(isUsableThicknessPosition(t));
  }
}

TEST(ModifiedFourDigitLaws, LawHoldsUpToAMaximumThicknessAtSixTenths) {
  // The section's thickness is its ratio, at xm, only up to xm = 0.6; aft of it the fitted
  // coefficients give a thicker section with its maximum elsewhere.
  const auto greatestThickness = [](float t) {
    const ModifiedFourDigitLaw law = modifiedFourDigitLaw(t / 10.0f, 6.0f);
    double greatest = 0.0;
    for (int i = 0; i <= 10000; ++i) {
      // The law returns the half thickness, so it is doubled to compare with the ratio of 0.12.
      greatest = std::max(greatest, 2.0 * modifiedFourDigitThickness(0.12f, law, static_cast<float>(i / 10000.0)));
    }
    return greatest;
  };
  struct Case {
    float t;
    bool holds;
  } cases[] = {{0.5f, true}, {3.0f, true}, {6.0f, true}, {6.2f, false},
               {7.0f, false}, {9.0f, false}, {0.0f, false}, {10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(holdsThicknessLaw(c.t), c.holds);
    // Positions 0 and 10 are checked against the predicate alone, as no law is to be solved for
    // them.
    if (isUsableThicknessPosition(c.t)) {
      // Works in both directions: where the law holds, the greatest thickness must be within 2e-6
      // of 0.12, and where it does not, as at 6.2, it must miss by at least that much.
      EXPECT_EQ(std::fabs(greatestThickness(c.t) - 0.12) < 2e-6, c.holds) << greatestThickness(c.t);
    }
  }
}

// A ratio of 0 is valid input: the half thickness is exactly 0 at each station and the camber
// keeps its usual values.
TEST(ModifiedFourDigitLaws, ZeroThicknessLeavesTheMeanLineAlone) {
  const std::vector<float> stations = computationalStations(100);
  const SectionLaws laws = modifiedFourDigitLaws(digitsOf(2, 4, 0, 6, 3), stations);
  EXPECT_EQ(laws.thicknessRatio, 0.0f);
  for (std::size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.thickness[i], 0.0f);
    EXPECT_EQ(laws.camber[i], fourDigitMeanLine(stations[i], 0.02f, 0.4f).camber);
  }
}

}  // namespace
}  // namespace kestrel
