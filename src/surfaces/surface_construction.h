#pragma once
// Upper and lower surfaces from thickness and mean line, and the bypass question.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Lays the thickness off perpendicular to the mean line at indices 1..computationalPoints.
void buildSurfaces(Workspace& workspace);

/// Whether points 1..count of all four surface arrays are finite numbers.
bool surfacesAreFinite(const Workspace& workspace, std::size_t count);

/// Builds the surfaces, asks whether to bypass the redistribution, and runs it unless bypassed.
/// Returns false, before any question, when the designation gives no finite section (digits
/// so far outside the families that the laws overflow), and also when the redistribution does.
bool constructSurfaces(Workspace& workspace, Console& console);

}  // namespace kestrel
