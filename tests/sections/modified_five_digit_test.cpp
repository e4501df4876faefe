/*
 * Checks that a modified 5-digit section is put together from two laws tested elsewhere: camber
 * and slope from the 5-digit mean line, thickness from the modified 4-digit law. The comparisons
 * with those functions are exact, so the tests fail if either half is computed by a separate
 * route.
 */
#include "sections/modified_five_digit.h"

#include <gtest/gtest.h>

#include <vector>

#include "sections/five_digit.h"
#include "sections/modified_four_digit.h"
#include "stations/distributions.h"
#include "digits_of.h"

namespace kestrel {
namespace {

TEST(ModifiedFiveDigitLaws, Section23012Dash63) {
  const std::vector<float> stations = computationalStations(100);
  const DesignationDigits digits = fiveDigitsOf(2, 3, 0, 12, 6, 3);
  const SectionLaws laws = modifiedFiveDigitLaws(digits, stations);
  ASSERT_EQ(laws.size(), 100u);
  EXPECT_EQ(laws.thicknessRatio, 0.12f);
  // The mean line of the plain 5-digit section of the same digits.
  EXPECT_EQ(laws.camber, fiveDigitLaws(digits, stations).camber);
  // Called without a choice of constants, as the laws must do: this line has k1 near 15.946, the
  // published row 15.957, so slopes from another set would not match exactly.
  const auto line = solveFiveDigitMeanLine(2, 3, 0);
  ASSERT_TRUE(line.has_value());
  // The position digit 3 is in tenths of the chord and becomes 0.3, while the leading-edge index 6
  // goes in unscaled.
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.3f, 6.0f);
  for (std::size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.thickness[i], modifiedFourDigitThickness(0.12f, law, stations[i]));
    EXPECT_EQ(laws.camberSlope[i], fiveDigitMeanLinePoint(*line, stations[i]).slope);
  }
  // The modified law's blunt trailing edge, 0.01 t.
  ASSERT_EQ(laws.x[99], 1.0f);
  EXPECT_FLOAT_EQ(laws.thickness[99], 0.0012f);
}

TEST(ModifiedFiveDigitLaws, ThirdDigitChoosesTheLineAsForTheFiveDigitSection) {
  const std::vector<float> stations = computationalStations(100);
  const auto camberOf = [&](float q) {
    return modifiedFiveDigitLaws(fiveDigitsOf(2, 3, q, 12, 6, 3), stations).camber;
  };
  const std::vector<float> standard =
      fiveDigitLaws(fiveDigitsOf(2, 3, 0, 12, 6, 3), stations).camber;
  const std::vector<float> reflexed =
      fiveDigitLaws(fiveDigitsOf(2, 3, 1, 12, 6, 3), stations).camber;
  // If both lines gave the same camber, the cases below would pass whichever one was chosen.
  ASSERT_NE(standard, reflexed);
  struct Case {
    float third;
    bool reflexed;
  } cases[] = {{0, false}, {1, true}, {2, true}, {-1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    EXPECT_EQ(camberOf(c.third), c.reflexed ? reflexed : standard);
  }
}

// A second digit of 0 has no break point to solve for, so the first digit must be looked at before
// the line is needed.
TEST(ModifiedFiveDigitLaws, FirstDigitZeroHasNoCamber) {
  const std::vector<float> stations = equalStations(11);
  const SectionLaws laws = modifiedFiveDigitLaws(fiveDigitsOf(0, 0, 0, 12, 6, 3), stations);
  ASSERT_EQ(laws.size(), 11u);
  for (std::size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
  }
  // Half of the 0.12 thickness, reached at the position given by the digit 3.
  EXPECT_NEAR(laws.thickness[3], 0.06, 1e-7);  // x = 0.3
}

}  // namespace
}  // namespace kestrel
