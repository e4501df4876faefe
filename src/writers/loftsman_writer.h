#pragma once
// The Loftsman SD format: a header with the contour count, the chord, the trailing-edge
// thickness and the thickness ratio, then the numbered contour from the upper trailing edge
// round the leading edge to the lower trailing edge.

#include "writers/writer.h"

namespace kestrel {

/// |lowerY(N)| + |upperY(N)|.
float trailingEdgeThickness(const Workspace& workspace);

/// Writes the header and the 2N - 1 numbered contour points; asks nothing.
void writeLoftsman(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
