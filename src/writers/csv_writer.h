#pragma once
// Comma-separated points, as CAD curve importers read them: a header line "x,y,z" (each with
// its unit when one is named), then one point a line with z = 0, in the order of a Selig file
// (upper trailing edge, over the nose, lower trailing edge), the leading-edge point once.
// Every line ends in LF.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

std::string writeCsv(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
