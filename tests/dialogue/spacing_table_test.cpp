/*
 * Holds the dialogue's spacing rows against the catalogue's, in order and by address, and checks
 * the lookup from a spacing number to its row.
 */
#include "dialogue/spacing_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// Every spacing row has its menu line, numbered by the row, in the catalogue's order.
TEST(SpacingTable, EverySpacingHasItsNumberedMenuLine) {
  const char* const words[] = {"Equal Spacing",
                               "Half Cosine With Smaller Increments Near 0",
                               "Half Cosine With Smaller Increments Near 1",
                               "Full Cosine",
                               "Read X/C Values From A File",
                               "Manual Entry Of X/C Values"};
  const auto& rows = spacingDialogueRows();
  ASSERT_EQ(rows.size(), spacingRows().size());
  // Both sizes are asserted before the loop, which indexes all three lists with the same i.
  ASSERT_EQ(rows.size(), std::size(words));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(words[i]);
    EXPECT_EQ(&rows[i].spacing, &spacingRows()[i]);
    EXPECT_EQ(std::string(rows[i].menuLine),
              "     " + std::to_string(i + 1) + " - " + words[i]);
    EXPECT_EQ(spacingDialogueRowFor(rows[i].spacing.value), &rows[i]);
  }
  // The lookup does not round: 4.5 lies between two spacings and 0 below the first, and both give
  // null.
  EXPECT_EQ(spacingDialogueRowFor(4.5f), nullptr);
  EXPECT_EQ(spacingDialogueRowFor(0.0f), nullptr);
}

}  // namespace
}  // namespace kestrel
