#pragma once
// The Lednicer layout of the airfoil collections: the name, the counts of upper and lower
// points, a blank line, the upper surface from the leading edge to the trailing edge, a blank
// line, the lower surface the same way. Every line ends in LF.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

std::string writeLednicer(const FinishedSection& section, const FormatOptions& options);

/// Both surfaces from the leading edge to the trailing edge, a blank line before each, one
/// "x y" line a point in the Selig file's columns: the body of a Lednicer file and of an
/// OpenVSP airfoil.
void appendSurfacesFromNose(std::string& text, const FinishedSection& section);

}  // namespace kestrel
