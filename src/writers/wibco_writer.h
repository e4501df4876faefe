#pragma once
// The WIBCO format: the point count, then the stations, the upper and the lower ordinates,
// seven values to a line.

#include <string>
#include <vector>

#include "writers/finished_section.h"

namespace kestrel {

/// The lower surface's ordinate at each upper station x, read off the outline's lower side
/// (ahead of the leading-edge point: the upper surface back from its foremost point).
std::vector<float> lowerOrdinatesAtUpperStations(const Surfaces& surfaces);

std::string writeWibco(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string wibcoFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
