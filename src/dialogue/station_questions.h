#pragma once
// The dialogue's questions that give the output stations: a count for a distribution, a
// station file's name, or every station typed in.

#include <string>
#include <vector>

#include "dialogue/spacing_table.h"

namespace kestrel {

/// Asks how many points and returns the row's distribution of them.
std::vector<float> askGeneratedStations(Console& console, const SpacingRow& row, float pointLimit);

/// Asks for a file name until a usable station file has been read.
std::vector<float> askStationFile(Console& console, const SpacingRow& row, float pointLimit);

/// Asks for the count and every point until the first is 0, the last is 1, and each lies
/// above the one before it.
std::vector<float> askTypedStations(Console& console, const SpacingRow& row, float pointLimit);

}  // namespace kestrel
