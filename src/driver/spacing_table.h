#pragma once
// The station spacings, one row each: the menu line, the command line's name, the dialogue's
// questions and the distribution. The printed menu and the dispatch come from these rows.

#include <vector>

#include "stations/distributions.h"

namespace kestrel {

class Console;
struct SpacingRow;

/// The dialogue's questions that give the output stations; `pointLimit` bounds their count.
using AskStations = std::vector<float> (*)(Console& console, const SpacingRow& row,
                                           float pointLimit);

struct SpacingRow {
  float value;
  /// The command line's name, or nullptr for a spacing it takes another way.
  const char* name;
  const char* menuLine;
  /// The distribution, or nullptr for stations read or typed.
  StationDistribution distribution;
  AskStations askStations;
};

/// The six spacings in menu order.
const std::vector<SpacingRow>& spacingRows();

/// The row of exactly this menu number; nullptr for any other value.
const SpacingRow* spacingForNumber(float spacing);

}  // namespace kestrel
