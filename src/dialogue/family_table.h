#pragma once
// The dialogue's columns of the section families: the menu line and the questions for the
// digits, one row for each row of the catalogue's family table, in its order.

#include <vector>

#include "catalogue/families.h"

namespace kestrel {

class Console;

struct FamilyDialogueRow {
  const FamilyRow& family;
  const char* menuLine;
  /// The dialogue's questions for the digits, with the family's messages.
  DesignationDigits (*askDigits)(Console& console);
};

/// The eight families in menu order.
const std::vector<FamilyDialogueRow>& familyDialogueRows();

/// The dialogue's row of a family.
const FamilyDialogueRow& familyDialogueRowOf(const FamilyRow& family);

}  // namespace kestrel
