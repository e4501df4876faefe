#pragma once
// The airfoil file OpenVSP reads (.af): its header line, the name, the symmetry flag, the
// counts of upper and lower points, the upper surface from the leading edge to the trailing
// edge, a blank line, the lower surface the same way. Every line ends in LF.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

std::string writeOpenVspAirfoil(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
