#pragma once
// The Eppler format: the coordinate cards followed by the analysis cards of the dialogue.

#include "writers/writer.h"

namespace kestrel {

/// Writes the geometry block at once, then asks and writes the analysis cases.
void writeEppler(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
