#pragma once
// The Selig format, the plain coordinate file of the public airfoil collections that XFOIL,
// XFLR5 and most CAD importers read: the name line, then one "x y" pair a line from the trailing
// edge over the upper surface to the leading edge and back along the lower surface.

#include <string>

#include "core/number_format.h"
#include "writers/finished_section.h"

namespace kestrel {

/// The whole Selig file, its first line the section's name ("NACA 0012"); every line ends in
/// LF.
std::string writeSelig(const FinishedSection& section, const FormatOptions& options);

/// The field of every coordinate in the file: the unit chord's, widened until the largest and
/// the most negative value fit, so a section placed at any chord is still read as numbers.
NumberField seligField(const Surfaces& s);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string seligFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
