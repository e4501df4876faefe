#pragma once
// The WIBCO format: the point count, then the stations, the upper and the lower ordinates,
// seven values to a line.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

std::string writeWibco(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
