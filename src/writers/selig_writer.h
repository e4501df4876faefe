#pragma once
// The Selig format, the plain coordinate file of the public airfoil collections that XFOIL,
// XFLR5 and most CAD importers read: the name line, then one "x y" pair a line from the trailing
// edge over the upper surface to the leading edge and back along the lower surface.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

/// The whole Selig file, its first line the section's name ("NACA 0012"); every line ends in
/// LF.
std::string writeSelig(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string seligFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
