/*
 * Holds the station spacings as fixed rows and finds a row by its menu number.
 */
#include "driver/spacing_table.h"

#include "driver/station_questions.h"

namespace kestrel {

const std::vector<SpacingRow>& spacingRows() {
  // Built on the first call and kept for the rest of the run, so the row pointers given out by
  // spacingForNumber stay valid.
  static const std::vector<SpacingRow> rows = {
      {1, "equal", "     1 - Equal Spacing", equalStations, askGeneratedStations},
      {2, "half-cosine-le", "     2 - Half Cosine With Smaller Increments Near 0",
       halfCosineStationsNear0, askGeneratedStations},
      {3, "half-cosine-te", "     3 - Half Cosine With Smaller Increments Near 1",
       halfCosineStationsNear1, askGeneratedStations},
      {4, "cosine", "     4 - Full Cosine", fullCosineStations, askGeneratedStations},
      {5, nullptr, "     5 - Read X/C Values From A File", nullptr, askStationFile},
      {6, nullptr, "     6 - Manual Entry Of X/C Values", nullptr, askTypedStations},
  };
  return rows;
}

const SpacingRow* spacingForNumber(float spacing) {
  for (const SpacingRow& row : spacingRows()) {
    // The comparison is exact: 4 finds the cosine row, while 0 or 2.5 finds none.
    if (spacing == row.value) return &row;
  }
  return nullptr;
}

}  // namespace kestrel
