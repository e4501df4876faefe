#pragma once
// The WIBCO format: the point count, then the stations, the upper and the lower ordinates,
// seven values to a line.

#include "writers/writer.h"

namespace kestrel {

/// Writes the count line and the three blocks; asks nothing.
void writeWibco(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
