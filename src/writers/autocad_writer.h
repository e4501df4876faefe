#pragma once
// The AutoCAD script format: a point at the origin, the chord line and the two surfaces as
// polylines, drawn with the limits switched off. The file name must end in SCR or scr.

#include <string>
#include <string_view>

#include "writers/finished_section.h"

namespace kestrel {

/// Whether the last three characters of the name (the whole name when shorter) are exactly
/// "SCR" or "scr".
bool hasScriptExtension(std::string_view name);

std::string writeAutocadScript(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string autocadFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
