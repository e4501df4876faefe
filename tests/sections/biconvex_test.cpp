#include "sections/biconvex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "stations/distributions.h"

namespace kestrel {
namespace {

SectionLaws biconvexAt(float ratio, const std::vector<float>& stations) {
  DesignationDigits d;
  d.digitsTC = ratio;
  return biconvexLaws(d, stations);
}

TEST(BiconvexRadius, ArcThroughBothEndsWithTheGivenHeight) {
  EXPECT_NEAR(biconvexRadius(0.1f), 2.525, 5e-7);
  // R^2 = 0.5^2 + (R - h)^2 for the circle through (0, 0), (1, 0) and (0.5, h).
  for (const float ratio : {0.02f, 0.06f, 0.1f, 0.5f, 1.0f}) {
    SCOPED_TRACE(ratio);
    const double r = biconvexRadius(ratio), h = ratio / 2.0;
    EXPECT_NEAR(r * r, 0.25 + (r - h) * (r - h), 1e-6 * r * r);
  }
  EXPECT_FALSE(isUsableBiconvexRatio(0.0f));
  EXPECT_FALSE(isUsableBiconvexRatio(-0.0f));
  EXPECT_FALSE(isUsableBiconvexRatio(1e-45f));
  EXPECT_TRUE(isUsableBiconvexRatio(0.06f));
}

TEST(BiconvexLaws, ClosedAtBothEndsWithHalfTheRatioAtMidChord) {
  // 11 full-cosine points: 0, ..., 0.5, ..., 1.
  const std::vector<float> stations = fullCosineStations(11);
  const SectionLaws laws = biconvexAt(0.1f, stations);
  ASSERT_EQ(laws.size(), 11u);
  EXPECT_EQ(laws.thicknessRatio, 0.1f);
  ASSERT_EQ(laws.x[0], 0.0f);
  ASSERT_EQ(laws.x[10], 1.0f);
  EXPECT_EQ(laws.thickness[0], 0.0f);
  EXPECT_EQ(laws.thickness[10], 0.0f);
  // A difference of two heights near R = 2.5: a few float steps of 2.4e-7 each.
  ASSERT_NEAR(laws.x[5], 0.5, 1e-7);
  EXPECT_NEAR(laws.thickness[5], 0.05, 5e-7);
  for (std::size_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i], stations[i]);
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
    // On the arc: (x - 0.5)^2 + (y + R - h)^2 = R^2.
    const double x = laws.x[i], y = laws.thickness[i], r = 2.525, h = 0.05;
    EXPECT_NEAR((x - 0.5) * (x - 0.5) + (y + r - h) * (y + r - h), r * r, 5e-6);
  }
  EXPECT_NEAR(biconvexAt(0.06f, stations).thickness[5], 0.03, 5e-7);
}

TEST(BiconvexLaws, RatiosBelowTheThinnestCancelAndAreRefused) {
  // At 0.002 and above the arcs hold the thickness to within 1 %; below it the difference of
  // two heights of about R = 1 / (4 tc) loses it, and at 0.0001 nothing is left.
  const std::vector<float> stations = fullCosineStations(101);
  const auto greatestError = [&](float ratio) {
    const SectionLaws laws = biconvexAt(ratio, stations);
    const double h = ratio / 2.0, r = (8 * h * h + 2) / (16 * h);
    double worst = 0.0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const double offset = stations[i] - 0.5;
      const double exact = std::sqrt(r * r - offset * offset) - std::sqrt(r * r - 0.25);
      worst = std::max(worst, std::fabs(laws.thickness[i] - exact) / h);
    }
    return worst;
  };
  struct Case {
    float ratio;
    bool representable;
  } cases[] = {{0.06f, true}, {0.002f, true}, {-0.002f, true}, {0.0019f, false},
               {0.001f, false}, {0.0001f, false}, {0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(isRepresentableBiconvexRatio(c.ratio), c.representable);
    if (c.representable && c.ratio > 0.0f) {
      EXPECT_LT(greatestError(c.ratio), 0.01);
    }
  }
  EXPECT_GT(greatestError(0.001f), 0.01);
  EXPECT_EQ(biconvexAt(0.0001f, stations).thickness[50], 0.0f);
}

TEST(BiconvexLaws, ThicknessIsMeasuredFromTheFirstStation) {
  const SectionLaws laws = biconvexAt(0.1f, {0.1f, 0.5f, 1.0f});
  EXPECT_EQ(laws.thickness[0], 0.0f);
  EXPECT_LT(laws.thickness[2], 0.0f);
  // Lowered by the arc's height at 0.1 above the chord.
  const double r = 2.525, h = 0.05;
  const double heightAt01 = std::sqrt(r * r - 0.16) - (r - h);
  EXPECT_NEAR(laws.thickness[1], h - heightAt01, 1e-6);
  EXPECT_NEAR(laws.thickness[2], -heightAt01, 1e-6);
}

TEST(BiconvexLaws, StationsBeyondTheCircleGiveNoNaN) {
  // R = 0.5 for a ratio of 1: the circle reaches only from 0 to 1.
  const SectionLaws laws = biconvexAt(1.0f, {0.0f, 0.5f, 1.5f});
  EXPECT_NEAR(laws.thickness[1], 0.5, 1e-7);
  EXPECT_FALSE(std::isnan(laws.thickness[2]));
}

}  // namespace
}  // namespace kestrel
