#pragma once
// The VSAERO format: a fixed first card, the contour from the lower trailing edge round the
// leading edge to the upper trailing edge, and a fixed closing card.

#include "writers/writer.h"

namespace kestrel {

/// Writes the two fixed cards and the 2N - 1 contour points.
void writeVsaero(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
