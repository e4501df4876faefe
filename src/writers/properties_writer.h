#pragma once
// The section's properties as JSON: its name, family and digits, the frame and options it was
// made with, and what its points measure; with the points themselves when asked. And the same
// properties as one line for a person to read.

#include <string>
#include <vector>

#include "surfaces/section_properties.h"
#include "writers/finished_section.h"

namespace kestrel {

std::string writePropertiesJson(const FinishedSection& section, const FormatOptions& options);

/// The properties in one line: "thickness 12.00 % at x/c 0.300, camber 2.00 % at x/c 0.400,
/// leading-edge radius 0.0158, trailing edge 0.00252 thick at 15.98 degrees, area 0.0821,
/// 100 upper and 100 lower points".
std::string propertiesLine(const SectionProperties& properties);

/// The lines `--summary` adds for the fits of the section, one a fit asked for.
std::vector<std::string> fitLines(const FinishedSection& section);

}  // namespace kestrel
