/*
 * Checks the series 16 laws from the bottom up: first the uniform-load mean line against its
 * closed form in double, then whole sections that combine this line with the modified four-digit
 * thickness. The third digit sets the design lift in tenths, so 2 means 0.2, and the last two
 * digits give the thickness in percent. The logarithms have no finite slope at x = 0 and x = 1, so
 * several tests pin the ends to zero camber and slope while the thickness there is still computed.
 */
#include "sections/series16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "sections/modified_four_digit.h"
#include "stations/distributions.h"
#include "digits_of.h"

namespace kestrel {
namespace {

TEST(UniformLoadMeanLine, CamberAndSlopeOfTheClosedForm) {
  // yc = cl / (4 pi) (-(1 - x) ln(1 - x) - x ln x), dyc/dx = cl / (4 pi) ln((1 - x) / x).
  for (const float x : {0.01f, 0.1f, 0.25f, 0.5f, 0.8f, 0.99f}) {
    SCOPED_TRACE(x);
    // The float station is widened, not retyped as a decimal, so that the reference is evaluated
    // at the very x the law receives.
    const double xd = x, k = 0.2 / (4.0 * std::numbers::pi);
    const MeanLinePoint point = uniformLoadMeanLine(x, 0.2f);
    EXPECT_NEAR(point.camber, -k * ((1 - xd) * std::log(1 - xd) + xd * std::log(xd)), 1e-8);
    EXPECT_NEAR(point.slope, k * std::log((1 - xd) / xd), 1e-7);
  }
  // Undefined at the ends: left at 0.
  for (const float x : {0.0f, 1.0f, -0.1f, 1.1f}) {
    // Stations outside the chord take the same zero result as the ends, so no NaN from a logarithm
    // of a negative number comes back.
    SCOPED_TRACE(x);
    EXPECT_EQ(uniformLoadMeanLine(x, 0.2f).camber, 0.0f);
    EXPECT_EQ(uniformLoadMeanLine(x, 0.2f).slope, 0.0f);
  }
}

TEST(Series16Laws, Section16212) {
  const SectionLaws laws = series16Laws(series16DigitsOf(2, 12), computationalStations(100));
  ASSERT_EQ(laws.size(), 100u);
  EXPECT_EQ(laws.thicknessRatio, 0.12f);
  // Station 50 of 100 lies at half chord, where the camber is largest: 0.2 / (4 pi) ln 2.
  ASSERT_NEAR(laws.x[49], 0.5, 1e-7);
  // The factor 0.2 / (4 pi) is 0.015915, and times ln 2 = 0.693147 it gives 0.011032.
  EXPECT_NEAR(laws.camber[49], 0.011032, 5e-7);
  EXPECT_NEAR(laws.thickness[49], 0.06, 1e-7);
  // Index 49 gets no slope check because its x is only near 0.5, which leaves the sign open; index
  // 99 is the end station, handled below.
  for (std::size_t i = 0; i < 99; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(laws.camber[i], laws.camber[49]);
    if (i < 49) {
      EXPECT_GT(laws.camberSlope[i], 0.0f);
    } else if (i > 49) {
      EXPECT_LT(laws.camberSlope[i], 0.0f);
    }
  }
  // The last station, x = 1, keeps no mean line.
  ASSERT_EQ(laws.x[99], 1.0f);
  EXPECT_EQ(laws.camber[99], 0.0f);
  EXPECT_EQ(laws.camberSlope[99], 0.0f);
  EXPECT_FLOAT_EQ(laws.thickness[99], 0.0012f);
}

TEST(Series16Laws, ThirdDigit10GivesTheUniformLoadMaximumCamber) {
  const SectionLaws laws = series16Laws(series16DigitsOf(10, 12), computationalStations(100));
  // Digit 10 means a design lift of 1.0, so the peak is ln 2 / (4 pi) = 0.05516, five times that
  // of digit 2.
  EXPECT_NEAR(laws.camber[49], 0.05516, 5e-6);
}

TEST(Series16Laws, StationsAtTheEndsGetNoMeanLine) {
  // No distribution puts 0 among the computational stations.
  const std::vector<float> stations = {0.0f, 0.5f, 1.0f};
  const SectionLaws laws = series16Laws(series16DigitsOf(2, 12), stations);
  ASSERT_EQ(laws.size(), 3u);
  EXPECT_EQ(laws.camber[0], 0.0f);
  EXPECT_EQ(laws.camberSlope[0], 0.0f);
  EXPECT_EQ(laws.thickness[0], 0.0f);
  EXPECT_NEAR(laws.camber[1], 0.011032, 5e-7);
  EXPECT_EQ(laws.camber[2], 0.0f);
  EXPECT_EQ(laws.camberSlope[2], 0.0f);
}

TEST(Series16Laws, Section16012HasTheModifiedThicknessOfIndex4AtHalfChord) {
  const std::vector<float> stations = equalStations(11);
  const SectionLaws laws = series16Laws(series16DigitsOf(0, 12), stations);
  ASSERT_EQ(laws.size(), 11u);
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.5f, 4.0f);
  for (std::size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    // Exact equality holds the section law to the shared thickness function with index 4 and
    // maximum thickness at 0.5, not to a separate formula that merely comes close.
    EXPECT_EQ(laws.thickness[i], modifiedFourDigitThickness(0.12f, law, stations[i]));
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
  }
  EXPECT_FLOAT_EQ(laws.thickness[5], 0.06f);     // x = 0.5
  EXPECT_FLOAT_EQ(laws.thickness[10], 0.0012f);  // x = 1
}

}  // namespace
}  // namespace kestrel
