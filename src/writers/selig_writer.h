#pragma once
// The Selig format, the plain coordinate file of the public airfoil collections that XFOIL,
// XFLR5 and most CAD importers read: the name line, then one "x y" pair a line from the trailing
// edge over the upper surface to the leading edge and back along the lower surface.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

/// The section's name as such files give it: its name where the engine gave it one ("NACA
/// 0012"), otherwise made from the designation text ("NACA" before a designation that begins
/// with a digit; blanks the designation text holds are dropped).
std::string seligName(const FinishedSection& section);

/// The whole Selig file; every line ends in LF.
std::string writeSelig(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string seligFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
