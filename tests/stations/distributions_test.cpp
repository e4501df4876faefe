#include "stations/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace kestrel {
namespace {

struct Spacing {
  const char* name;
  StationDistribution distribution;
};
const Spacing kSpacings[] = {{"equal", equalStations},
                             {"half cosine near 0", halfCosineStationsNear0},
                             {"half cosine near 1", halfCosineStationsNear1},
                             {"full cosine", fullCosineStations}};

TEST(StationDistributions, TwoPointsGiveTheEnds) {
  for (const StationDistribution distribution : std::initializer_list<StationDistribution>{
           equalStations, halfCosineStationsNear0, fullCosineStations}) {
    const std::vector<float> stations = distribution(2);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0], 0.0f);
    EXPECT_EQ(stations[1], 1.0f);
  }
  // Half cosine near 1 starts at cos(PI / 2) with the float PI: a rounding error below 0.
  const std::vector<float> stations = halfCosineStationsNear1(2);
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_LT(stations[0], 0.0f);
  EXPECT_NEAR(stations[0], -4.37e-8f, 1e-9f);
  EXPECT_EQ(stations[1], 1.0f);
}

TEST(StationDistributions, FivePointsOfEachSpacing) {
  const double pi = std::acos(-1.0);
  const double expected[][5] = {
      {0, 0.25, 0.5, 0.75, 1},
      {0, 1 - std::cos(pi / 8), 1 - std::cos(pi / 4), 1 - std::cos(3 * pi / 8), 1},
      {0, std::cos(3 * pi / 8), std::cos(pi / 4), std::cos(pi / 8), 1},
      {0, 0.5 - std::cos(pi / 4) * 0.5, 0.5, 0.5 - std::cos(3 * pi / 4) * 0.5, 1},
  };
  for (std::size_t s = 0; s < 4; ++s) {
    SCOPED_TRACE(kSpacings[s].name);
    const std::vector<float> stations = kSpacings[s].distribution(5);
    ASSERT_EQ(stations.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(stations[i], expected[s][i], 2e-7) << i;
  }
  // The exact ends and middle of the equal and full-cosine spacings.
  EXPECT_EQ(equalStations(5)[3], 0.75f);
  EXPECT_EQ(fullCosineStations(5)[2], 0.5f);
}

TEST(ComputationalStations, FullCosineFromTheFirstStepToExactlyOne) {
  const std::vector<float> stations = computationalStations(100);
  ASSERT_EQ(stations.size(), 100u);
  // No station at the leading edge: the first is one step along.
  EXPECT_NEAR(stations[0], 0.5 - std::cos(std::acos(-1.0) / 100) * 0.5, 1e-9);
  EXPECT_GT(stations[0], 0.0f);
  EXPECT_FLOAT_EQ(stations[49], 0.5f);  // to within the last bits
  EXPECT_EQ(stations[99], 1.0f);
  for (std::size_t i = 1; i < 100; ++i) EXPECT_GT(stations[i], stations[i - 1]) << i;
}

// In double each spacing is its formula with the double PI, its ends exactly 0 and 1, and the
// float spacing its rounding to within the float's own steps (its PI is a float).
TEST(StationDistributions, InDoubleEachSpacingIsItsFormulaWithExactEnds) {
  const struct {
    const char* name;
    PreciseStationDistribution precise;
    StationDistribution single;
    double (*formula)(double i, double n);
  } cases[] = {
      {"equal", equalStations, equalStations, [](double i, double n) { return i / (n - 1); }},
      {"half cosine near 0", halfCosineStationsNear0, halfCosineStationsNear0,
       [](double i, double n) { return 1 - std::cos(i * std::numbers::pi / (2 * (n - 1))); }},
      {"half cosine near 1", halfCosineStationsNear1, halfCosineStationsNear1,
       [](double i, double n) { return std::sin(i * std::numbers::pi / (2 * (n - 1))); }},
      {"full cosine", fullCosineStations, fullCosineStations,
       [](double i, double n) { return (1 - std::cos(i * std::numbers::pi / (n - 1))) / 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t n : {2u, 3u, 61u, 1000u}) {
      SCOPED_TRACE(n);
      const std::vector<double> stations = c.precise(n);
      const std::vector<float> floats = c.single(n);
      ASSERT_EQ(stations.size(), n);
      EXPECT_EQ(stations.front(), 0.0);
      EXPECT_EQ(stations.back(), 1.0);
      for (std::size_t i = 0; i < n; ++i) {
        EXPECT_NEAR(stations[i], c.formula(static_cast<double>(i), static_cast<double>(n)), 1e-15);
        EXPECT_NEAR(floats[i], stations[i], 2e-7);
      }
    }
  }
}

}  // namespace
}  // namespace kestrel
