#pragma once
// The Loftsman SD format: a header with the contour count, the chord, the trailing-edge
// thickness and the thickness ratio, then the numbered contour from the upper trailing edge
// round the leading edge to the lower trailing edge.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

/// |lowerY(N)| + |upperY(N)|.
float trailingEdgeThickness(const Surfaces& surfaces);

std::string writeLoftsman(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string loftsmanFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
