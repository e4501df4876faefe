#pragma once
// The four station distributions and the full-cosine computational stations.

#include "driver/workspace.h"

namespace kestrel {

/// Fills inputStations 1..pointCount with the distribution of `stationSpacing` (1 to 4).
void distributeStations(Workspace& workspace);

/// Fills stations 1..computationalPoints with 0.5 - cos(i * PI / C) * 0.5.
void computeComputationalStations(Workspace& workspace);

}  // namespace kestrel
