#pragma once
// The VSAERO format: a fixed first card, the contour from the lower trailing edge round the
// leading edge to the upper trailing edge, and a fixed closing card.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

std::string writeVsaero(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string vsaeroFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
