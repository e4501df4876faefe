/*
 * Keeps the table of station spacings and answers lookups on it by number or by name. The table is
 * built once on first use and lives until the program ends, so the row pointers handed out stay
 * valid. The name lookups pass over rows 5 and 6, which have no distribution.
 */
#include "catalogue/spacings.h"

namespace kestrel {

const std::vector<SpacingRow>& spacingRows() {
  static const std::vector<SpacingRow> rows = {
      {1, "equal", "equal", equalStations, equalStations},
      {2, "half-cosine-le", "half cosine, finer at the leading edge", halfCosineStationsNear0,
       halfCosineStationsNear0},
      {3, "half-cosine-te", "half cosine, finer at the trailing edge", halfCosineStationsNear1,
       halfCosineStationsNear1},
      {4, "cosine", "cosine", fullCosineStations, fullCosineStations},
      {5, nullptr, nullptr, nullptr},
      {6, nullptr, nullptr, nullptr},
  };
  return rows;
}

const SpacingRow* spacingForNumber(float spacing) {
  for (const SpacingRow& row : spacingRows()) {
    if (spacing == row.value) return &row;
  }
  return nullptr;
}

const SpacingRow* distributionByName(std::string_view name) {
  for (const SpacingRow& row : spacingRows()) {
    // This skip must come before the comparison below, since these rows' null name cannot be
    // compared with a string_view. "5" therefore finds nothing.
    if (row.distribution == nullptr) continue;
    if (name == row.name || (name.size() == 1 && name[0] == static_cast<char>('0' + row.value))) {
      return &row;
    }
  }
  return nullptr;
}

std::string distributionNames(std::string_view separator) {
  std::string names;
  for (const SpacingRow& row : spacingRows()) {
    if (row.distribution == nullptr) continue;
    if (!names.empty()) names += separator;
    names += row.name;
  }
  return names;
}

int lastDistributionNumber() {
  int last = 0;
  for (const SpacingRow& row : spacingRows()) {
    // Keeps the last match, not the largest, so rows must stay in ascending order.
    if (row.distribution != nullptr) last = static_cast<int>(row.value);
  }
  return last;
}

}  // namespace kestrel
