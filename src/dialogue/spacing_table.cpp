/*
 * Joins each catalogue spacing to its menu line and to the function that asks for its stations, in
 * a table built on the first call and then searched by menu number.
 */
#include "dialogue/spacing_table.h"

#include "dialogue/station_questions.h"

namespace kestrel {

const std::vector<SpacingDialogueRow>& spacingDialogueRows() {
  // spacingForNumber must know each number used below, since its result is dereferenced at once.
  const auto spacing = [](float value) -> const SpacingRow& { return *spacingForNumber(value); };
  static const std::vector<SpacingDialogueRow> rows = {
      {spacing(1), "     1 - Equal Spacing", askGeneratedStations},
      {spacing(2), "     2 - Half Cosine With Smaller Increments Near 0", askGeneratedStations},
      {spacing(3), "     3 - Half Cosine With Smaller Increments Near 1", askGeneratedStations},
      {spacing(4), "     4 - Full Cosine", askGeneratedStations},
      {spacing(5), "     5 - Read X/C Values From A File", askStationFile},
      {spacing(6), "     6 - Manual Entry Of X/C Values", askTypedStations},
  };
  return rows;
}

const SpacingDialogueRow* spacingDialogueRowFor(float spacing) {
  for (const SpacingDialogueRow& row : spacingDialogueRows()) {
    // The comparison is exact: 4 finds Full Cosine, while 4.5 matches no row and ends at nullptr.
    if (spacing == row.spacing.value) return &row;
  }
  return nullptr;
}

}  // namespace kestrel
