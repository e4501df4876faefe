#include "series6/table_at_stations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <vector>

#include "series6/section_database.h"

namespace kestrel {
namespace {

/// The 26 stations of the table as x/c.
std::vector<float> tableStations() {
  std::vector<float> x;
  for (std::size_t i = 1; i <= kDatabaseColumns; ++i) {
    x.push_back(static_cast<float>(sectionDatabase().at(DatabaseRows::stations, i) / 100.0));
  }
  return x;
}

/// Row `row` of the table as fractions of the chord.
std::vector<float> formRow(std::size_t row) {
  std::vector<float> y;
  for (std::size_t i = 1; i <= kDatabaseColumns; ++i) {
    y.push_back(static_cast<float>(sectionDatabase().at(row, i) / 100.0));
  }
  return y;
}

TEST(ChordAngleSpline, PassesThroughItsNodesAndKeepsTheNoseRadius) {
  // A half thickness with a leading-edge radius rho: yt = sqrt(2 rho x) (1 - x), at the
  // table's stations.
  const std::vector<float> x = tableStations();
  for (const double rho : {0.0025, 0.01, 0.02}) {
    SCOPED_TRACE(rho);
    std::vector<float> y;
    for (const float v : x) y.push_back(static_cast<float>(std::sqrt(2 * rho * v) * (1 - v)));
    const ChordAngleSpline spline(x, y);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(spline(x[i]), y[i], 1e-9);
    EXPECT_NEAR(2 * spline.noseSlope() * spline.noseSlope(), rho, 0.02 * rho);
    // Between the stations the function itself, near the nose as well.
    for (const double v : {0.001, 0.003, 0.01, 0.04, 0.3, 0.62, 0.975}) {
      EXPECT_NEAR(spline(v), std::sqrt(2 * rho * v) * (1 - v), 2e-3 * std::sqrt(2 * rho));
    }
  }
}

// The rows of the a-family lines (cl = 1) are the formula rounded to 3 decimals in percent
// (5e-6 of the chord) and their slopes to 5 decimals (1e-5 where x = a, whose float station
// lies beside a); the a = 1 rows are the published table
// (ordinates in steps of 5e-5, slopes of 5e-5).
TEST(AFamilyMeanLine, IsTheTableOfEachLine) {
  const std::vector<float> x = tableStations();
  for (std::size_t m = 0; m <= 10; ++m) {
    const double a = static_cast<double>(m) / 10.0;
    SCOPED_TRACE(a);
    const std::size_t ordinateRow = DatabaseRows::meanLine6Base + 1 + 2 * m;
    const double ordinateStep = m == 10 ? 2.5e-5 : 5e-6, slopeStep = m == 10 ? 3e-5 : 1e-5;
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
      SCOPED_TRACE(x[i]);
      const MeanLinePoint line = aFamilyMeanLine(a, 1.0, x[i]);
      EXPECT_NEAR(line.camber, sectionDatabase().at(ordinateRow, i + 1) / 100.0, ordinateStep);
      EXPECT_NEAR(line.slope, sectionDatabase().at(ordinateRow + 1, i + 1), slopeStep);
    }
    // The line closes at both ends and scales with the design lift.
    EXPECT_NEAR(aFamilyMeanLine(a, 1.0, 0.0f).camber, 0.0, 1e-7);
    EXPECT_NEAR(aFamilyMeanLine(a, 1.0, 1.0f).camber, 0.0, 1e-7);
    EXPECT_FLOAT_EQ(aFamilyMeanLine(a, 0.4, 0.3f).camber,
                    0.4f * aFamilyMeanLine(a, 1.0, 0.3f).camber);
  }
}

// The error of the chord-angle spline, measured by leaving each inner station of each
// thickness form out in turn and interpolating it from the other 25. With every station in
// place the steps are half as long and the error smaller still; these figures bound it.
TEST(ChordAngleSpline, LeaveOneOutErrorOfTheThicknessForms) {
  const std::vector<float> x = tableStations();
  const std::size_t lastForm = DatabaseRows::meanLine6Base;
  std::vector<double> errors;
  double nose = 0, middle = 0, tail = 0;
  for (std::size_t row = 2; row <= lastForm; ++row) {
    const std::vector<float> y = formRow(row);
    for (std::size_t k = 1; k + 1 < x.size(); ++k) {
      std::vector<float> xs = x, ys = y;
      xs.erase(xs.begin() + static_cast<std::ptrdiff_t>(k));
      ys.erase(ys.begin() + static_cast<std::ptrdiff_t>(k));
      const double error = std::fabs(ChordAngleSpline(xs, ys)(x[k]) - y[k]);
      errors.push_back(error);
      double& region = x[k] <= 0.1f ? nose : (x[k] < 0.9f ? middle : tail);
      region = std::max(region, error);
    }
  }
  std::sort(errors.begin(), errors.end());
  const double median = errors[errors.size() / 2];
  const double percentile95 = errors[errors.size() * 95 / 100];
  std::cout << "leave-one-out error of " << errors.size() << " ordinates (chord): median " << median
            << ", 95th percentile " << percentile95 << ", largest up to x = 0.1 " << nose
            << ", 0.1 to 0.9 " << middle << ", from 0.9 " << tail << "\n";
  // The figures docs/frames.md gives.
  EXPECT_LT(median, 2e-5);
  EXPECT_LT(percentile95, 2.5e-4);
  EXPECT_LT(nose, 4.5e-4);
  EXPECT_LT(middle, 4.5e-4);
  EXPECT_LT(tail, 9e-4);
}

}  // namespace
}  // namespace kestrel
