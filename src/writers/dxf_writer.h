#pragma once
// An ASCII DXF drawing (AutoCAD 2000 layout) of the section: the outline as one closed
// polyline on the layer OUTLINE, with a spline through the same points on the layer SPLINE
// when asked, the chord line on the layer CHORD, and the unit in the header. Every line ends
// in LF.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

std::string writeDxf(const FinishedSection& section, const FormatOptions& options);

/// The header's $INSUNITS code of a unit ("mm" 4, "cm" 5, "m" 6, "in" 1), 0 for none.
int dxfUnitCode(const std::string& units);

}  // namespace kestrel
