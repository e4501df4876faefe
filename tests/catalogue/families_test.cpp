#include "catalogue/families.h"

#include <gtest/gtest.h>


namespace kestrel {
namespace {

/// The menu number of the row, or 0 for none.
float menuNumberOf(const FamilyRow* row) { return row == nullptr ? 0.0f : row->value; }

// A number selects the first row (in menu order) it is at most, except that the 6-series row
// takes only exactly 6: 5 < f < 6 is the 6A-series.
TEST(FamilyRows, AtMostDispatchInMenuOrderWithAnExactSix) {
  struct Case {
    float family;
    float row;  // 0: no row (the dialogue starts again)
  } cases[] = {{-3, 1}, {0.5f, 1}, {1, 1},   {1.5f, 2}, {2, 2},  {3, 3},    {4, 4},  {5, 5},
               {5.5f, 7}, {6, 6}, {6.5f, 7}, {7, 7},    {7.5f, 8}, {8, 8}, {8.01f, 0}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(menuNumberOf(familyForNumber(c.family)), c.row);
  }
}

}  // namespace
}  // namespace kestrel
