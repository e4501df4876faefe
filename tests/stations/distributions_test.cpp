#include "stations/distributions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrel {
namespace {

Workspace stationWorkspace(float spacing, float points) {
  Workspace w;
  w.pi = static_cast<float>(4.0 * std::atan(1.0));
  allocateWorkspace(w);
  w.stationSpacing = spacing;
  w.pointCount = points;
  distributeStations(w);
  return w;
}

TEST(StationDistributions, TwoPointsGiveTheEnds) {
  for (float spacing : {1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(spacing);
    const Workspace w = stationWorkspace(spacing, 2);
    EXPECT_EQ(w.inputStations[1], 0.0f);
    EXPECT_EQ(w.inputStations[2], 1.0f);
  }
  // Half cosine near 1 starts at cos(PI / 2) with the float PI: a rounding error below 0.
  const Workspace w = stationWorkspace(3, 2);
  EXPECT_LT(w.inputStations[1], 0.0f);
  EXPECT_NEAR(w.inputStations[1], -4.37e-8f, 1e-9f);
  EXPECT_EQ(w.inputStations[2], 1.0f);
}

TEST(StationDistributions, FivePointsOfEachSpacing) {
  const double pi = std::acos(-1.0);
  struct Case {
    float spacing;
    double expected[5];
  } cases[] = {
      {1, {0, 0.25, 0.5, 0.75, 1}},
      {2, {0, 1 - std::cos(pi / 8), 1 - std::cos(pi / 4), 1 - std::cos(3 * pi / 8), 1}},
      {3, {0, std::cos(3 * pi / 8), std::cos(pi / 4), std::cos(pi / 8), 1}},
      {4, {0, 0.5 - std::cos(pi / 4) * 0.5, 0.5, 0.5 - std::cos(3 * pi / 4) * 0.5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spacing);
    const Workspace w = stationWorkspace(c.spacing, 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(w.inputStations[static_cast<std::size_t>(i) + 1], c.expected[i], 2e-7);
    }
  }
  // The exact ends and middle of the equal and full-cosine spacings.
  EXPECT_EQ(stationWorkspace(1, 5).inputStations[4], 0.75f);
  EXPECT_EQ(stationWorkspace(4, 5).inputStations[3], 0.5f);
}

TEST(ComputationalStations, FullCosineFromTheFirstStepToExactlyOne) {
  Workspace w;
  w.pi = static_cast<float>(4.0 * std::atan(1.0));
  allocateWorkspace(w);
  computeComputationalStations(w);
  ASSERT_EQ(w.computationalPoints, 100.0f);
  EXPECT_EQ(w.stations[0], 0.0f);  // no station at the leading edge
  EXPECT_NEAR(w.stations[1], 0.5 - std::cos(std::acos(-1.0) / 100) * 0.5, 1e-9);
  EXPECT_FLOAT_EQ(w.stations[50], 0.5f);  // to within the last bits
  EXPECT_EQ(w.stations[100], 1.0f);
  for (std::size_t i = 2; i <= 100; ++i) EXPECT_GT(w.stations[i], w.stations[i - 1]);
}

}  // namespace
}  // namespace kestrel
