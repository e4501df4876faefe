#pragma once
// The ISES format: the name line, the computational domain, then the contour from the upper
// trailing edge round the leading edge to the lower trailing edge.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

/// The third domain value for a Mach number: W = 6 / sqrt(1 - M^2).
float isesDomainWidth(float mach);

/// Whether W can be formed from the Mach number: |M| < 1.
bool isUsableIsesMach(float mach);

/// The domain line: "  0.0  0.0 " and the three domain values in ##.# fields.
std::string isesDomainLine(float upstream, float downstream, float width);

std::string writeIses(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string isesFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
