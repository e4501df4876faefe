/*
 * Pins the menu of station spacings row by row and checks that a number selects a row by exact
 * equality. Each row pairs a menu line with a question function and, for the first four, a
 * function that computes the stations.
 */
#include "driver/spacing_table.h"

#include <gtest/gtest.h>

#include "driver/station_questions.h"

namespace kestrel {
namespace {

TEST(SpacingTable, RowsInMenuOrderWithTheirDistributionsAndQuestions) {
  struct Case {
    const char* menuLine;
    StationDistribution distribution;
    AskStations questions;
  } cases[] = {
      {"     1 - Equal Spacing", equalStations, askGeneratedStations},
      {"     2 - Half Cosine With Smaller Increments Near 0", halfCosineStationsNear0,
       askGeneratedStations},
      {"     3 - Half Cosine With Smaller Increments Near 1", halfCosineStationsNear1,
       askGeneratedStations},
      {"     4 - Full Cosine", fullCosineStations, askGeneratedStations},
      {"     5 - Read X/C Values From A File", nullptr, askStationFile},
      {"     6 - Manual Entry Of X/C Values", nullptr, askTypedStations},
  };
  const auto& rows = spacingRows();
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].menuLine);
    EXPECT_EQ(rows[i].value, static_cast<float>(i + 1));
    EXPECT_STREQ(rows[i].menuLine, cases[i].menuLine);
    // Null for rows 5 and 6: their stations are read from a file or typed in, so there is no
    // distribution to compute.
    EXPECT_EQ(rows[i].distribution, cases[i].distribution);
    EXPECT_EQ(rows[i].askStations, cases[i].questions);
  }
}

// Unlike the format menu, nothing is rounded here: 3.999 gives no row rather than row 4.
TEST(SpacingTable, OnlyTheExactMenuNumberSelectsARow) {
  struct Case {
    float spacing;
    float row;  // 0: no row (the question is asked again)
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
               {0, 0}, {4.5f, 0}, {3.999f, 0}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spacing);
    const SpacingRow* row = spacingForNumber(c.spacing);
    EXPECT_EQ(row == nullptr ? 0.0f : row->value, c.row);
  }
}

}  // namespace
}  // namespace kestrel
