/*
 * Holds the dialogue's family rows against the catalogue's: both lists run in the same order, and
 * a row's menu number is its index plus one.
 */
#include "dialogue/family_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// Every family row has its menu line, numbered by the row, in the catalogue's order.
TEST(FamilyTable, EveryFamilyHasItsNumberedMenuLine) {
  const char* const words[] = {"NACA 4 Digit Airfoil",          "NACA 5 Digit Airfoil",
                               "NACA Modified 4 Digit Airfoil", "NACA Modified 5 Digit Airfoil",
                               "NACA 16 Series Airfoil",        "NACA 6 Series Airfoil",
                               "NACA 6A Series Airfoil",        "Symmetrical Biconvex Airfoil"};
  const auto& rows = familyDialogueRows();
  ASSERT_EQ(rows.size(), familyRows().size());
  ASSERT_EQ(rows.size(), std::size(words));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(words[i]);
    // Addresses are compared, so a row holding a copy of its family would fail; the next line goes
    // the other way, from the catalogue's row back to its dialogue row.
    EXPECT_EQ(&rows[i].family, &familyRows()[i]);
    EXPECT_EQ(&familyDialogueRowOf(familyRows()[i]), &rows[i]);
    EXPECT_EQ(std::string(rows[i].menuLine), "     " + std::to_string(i + 1) + " - " + words[i]);
  }
}

}  // namespace
}  // namespace kestrel
