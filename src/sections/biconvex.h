#pragma once
// The symmetrical biconvex section: upper and lower surfaces are circular arcs through the
// leading and trailing edges.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Radius of the arc through (0, 0) and (1, 0) that rises half the thickness ratio at x = 0.5.
float biconvexRadius(float thicknessRatio);

/// Whether a thickness ratio gives an arc of finite radius (not 0).
bool isUsableBiconvexRatio(float thicknessRatio);

/// Asks for the thickness ratio and fills stations, thickness, camber and camberSlope at the
/// output stations.
void generateBiconvex(Workspace& workspace, Console& console);

}  // namespace kestrel
