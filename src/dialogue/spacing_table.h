#pragma once
// The dialogue's columns of the station spacings: the menu line and the questions that give
// the output stations, one row for each row of the catalogue's spacing table, in its order.

#include <vector>

#include "catalogue/spacings.h"

namespace kestrel {

class Console;

/// The dialogue's questions that give the output stations; `pointLimit` bounds their count.
using AskStations = std::vector<float> (*)(Console& console, const SpacingRow& row,
                                           float pointLimit);

struct SpacingDialogueRow {
  const SpacingRow& spacing;
  const char* menuLine;
  AskStations askStations;
};

/// The six spacings in menu order.
const std::vector<SpacingDialogueRow>& spacingDialogueRows();

/// The row of exactly this menu number; nullptr for any other value.
const SpacingDialogueRow* spacingDialogueRowFor(float spacing);

}  // namespace kestrel
