#include "catalogue/spacings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kestrel {
namespace {

/// The steps between neighbouring stations.
std::vector<double> steps(const std::vector<float>& x) {
  std::vector<double> d;
  for (std::size_t i = 1; i < x.size(); ++i) d.push_back(double(x[i]) - double(x[i - 1]));
  return d;
}

// Each distribution is the spacing its name says: equal steps; steps that grow from the
// leading edge (finer near 0) or shrink towards the trailing edge (finer near 1); finer at
// both ends. The last two spacings are read or typed and have neither name nor distribution.
TEST(SpacingRows, EachRowSpacesTheStationsAsItsNameSays) {
  enum class Shape { Equal, Growing, Shrinking, FinerAtBothEnds };
  const struct {
    const char* name;
    Shape shape;
  } cases[] = {{"equal", Shape::Equal},
               {"half-cosine-le", Shape::Growing},
               {"half-cosine-te", Shape::Shrinking},
               {"cosine", Shape::FinerAtBothEnds}};
  const std::vector<SpacingRow>& rows = spacingRows();
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const SpacingRow* row = distributionByName(c.name);
    ASSERT_EQ(row, &rows[i]);
    EXPECT_EQ(row->value, static_cast<float>(i + 1));
    EXPECT_EQ(distributionByName(std::to_string(i + 1)), row);
    const std::vector<float> x = row->distribution(9);
    ASSERT_EQ(x.size(), 9u);
    EXPECT_NEAR(x.front(), 0.0f, 1e-7f);
    EXPECT_NEAR(x.back(), 1.0f, 1e-7f);
    const std::vector<double> d = steps(x);
    const double first = d.front(), middle = d[d.size() / 2], last = d.back();
    switch (c.shape) {
      case Shape::Equal:
        for (double step : d) EXPECT_NEAR(step, 0.125, 1e-6);
        break;
      case Shape::Growing:
        EXPECT_LT(first, middle);
        EXPECT_LT(middle, last);
        break;
      case Shape::Shrinking:
        EXPECT_GT(first, middle);
        EXPECT_GT(middle, last);
        break;
      case Shape::FinerAtBothEnds:
        EXPECT_LT(first, middle);
        EXPECT_NEAR(first, last, 1e-6);
        break;
    }
  }
  for (float value : {5.0f, 6.0f}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(spacingForNumber(value)->name, nullptr);
    EXPECT_EQ(spacingForNumber(value)->distribution, nullptr);
  }
  for (const char* none : {"5", "6", "0", "", "Cosine", "full-cosine"}) {
    EXPECT_EQ(distributionByName(none), nullptr) << none;
  }
}

TEST(SpacingRows, OnlyTheExactNumberSelectsARow) {
  const struct {
    float spacing;
    float row;  // 0: no row
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
               {0, 0}, {4.5f, 0}, {3.999f, 0}, {7, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    const SpacingRow* row = spacingForNumber(c.spacing);
    EXPECT_EQ(row == nullptr ? 0.0f : row->value, c.row);
  }
}

}  // namespace
}  // namespace kestrel
