/*
 * Ties each section family of the catalogue to its menu line and to the function that asks for its
 * digits. The rows refer to the catalogue's own entries, and a lookup finds its row by the
 * identity of that entry.
 */
#include "dialogue/family_table.h"

#include "dialogue/family_questions.h"

namespace kestrel {

const std::vector<FamilyDialogueRow>& familyDialogueRows() {
  // The result is dereferenced unchecked, so the catalogue must know each number from 1 to 8.
  const auto family = [](float value) -> const FamilyRow& { return *familyForNumber(value); };
  static const std::vector<FamilyDialogueRow> rows = {
      {family(1), "     1 - NACA 4 Digit Airfoil", askFourDigitDigits},
      {family(2), "     2 - NACA 5 Digit Airfoil", askFiveDigitDigits},
      {family(3), "     3 - NACA Modified 4 Digit Airfoil", askModifiedFourDigitDigits},
      {family(4), "     4 - NACA Modified 5 Digit Airfoil", askModifiedFiveDigitDigits},
      {family(5), "     5 - NACA 16 Series Airfoil", askSeries16Digits},
      {family(6), "     6 - NACA 6 Series Airfoil", askSeries6Digits},
      {family(7), "     7 - NACA 6A Series Airfoil", askSeries6ADigits},
      {family(8), "     8 - Symmetrical Biconvex Airfoil", askBiconvexDigits},
  };
  return rows;
}

const FamilyDialogueRow& familyDialogueRowOf(const FamilyRow& family) {
  for (const FamilyDialogueRow& row : familyDialogueRows()) {
    // Addresses are compared, not contents: a copy of a catalogue row would match nothing and fall
    // through to the first row.
    if (&row.family == &family) return row;
  }
  // Every catalogue row has its dialogue row; the table test holds them together.
  return familyDialogueRows().front();
}

}  // namespace kestrel
