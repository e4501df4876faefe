#pragma once
// A Gmsh geometry (.geo) of the section: one Point per coordinate with its mesh size, one spline
// over the outline from the upper trailing edge round the nose to the lower trailing edge and
// a line across the trailing edge (so the trailing edge stays a corner), their Curve Loop, and
// with a far field a circle or square round it with the Plane Surface between, ready for
// "gmsh -2". Every line ends in LF.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

/// Whether the fields hold every number of the file: the outline's, the mesh sizes and the far
/// field's points; "" or the first that does not, named.
std::string gmshFieldProblem(const FinishedSection& section, const FormatOptions& options);

std::string writeGmshGeometry(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
