#pragma once
// The AutoCAD script format: a point at the origin, the chord line and the two surfaces as
// polylines, drawn with the limits switched off. The file name must end in SCR or scr.

#include <string_view>

#include "writers/writer.h"

namespace kestrel {

/// Whether the last three characters of the name (the whole name when shorter) are exactly
/// "SCR" or "scr".
bool hasScriptExtension(std::string_view name);

/// Checks the file name (a refused name stays on disk, empty, and one second name is asked and
/// taken as it is), then writes the script.
void writeAutocadScript(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
