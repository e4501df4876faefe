#include "driver/family_table.h"

#include "sections/biconvex.h"
#include "sections/five_digit.h"
#include "sections/four_digit.h"
#include "sections/modified_five_digit.h"
#include "sections/modified_four_digit.h"
#include "sections/series16.h"
#include "series6/series6.h"

namespace kestrel {

const std::vector<FamilyRow>& familyRows() {
  static const std::vector<FamilyRow> rows = {
      {1, false, "     1 - NACA 4 Digit Airfoil", generateFourDigit},
      {2, false, "     2 - NACA 5 Digit Airfoil", generateFiveDigit},
      {3, false, "     3 - NACA Modified 4 Digit Airfoil", generateModifiedFourDigit},
      {4, false, "     4 - NACA Modified 5 Digit Airfoil", generateModifiedFiveDigit},
      {5, false, "     5 - NACA 16 Series Airfoil", generateSeries16},
      {6, true, "     6 - NACA 6 Series Airfoil", generateSeries6},
      {7, false, "     7 - NACA 6A Series Airfoil", generateSeries6A},
      {8, false, "     8 - Symmetrical Biconvex Airfoil", generateBiconvex},
  };
  return rows;
}

SectionGenerator generatorForFamily(float family) {
  for (const FamilyRow& row : familyRows()) {
    const bool selected = row.exactOnly ? family == row.upperBound : family <= row.upperBound;
    if (selected) return row.generator;
  }
  return nullptr;
}

}  // namespace kestrel
