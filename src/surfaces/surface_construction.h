#pragma once
// Upper and lower surfaces from thickness and mean line, and the bypass question.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Lays the thickness off perpendicular to the mean line at indices 1..computationalPoints.
void buildSurfaces(Workspace& workspace);

/// Builds the surfaces, asks whether to bypass the redistribution, and runs it unless bypassed.
void constructSurfaces(Workspace& workspace, Console& console);

}  // namespace kestrel
