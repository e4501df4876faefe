#pragma once
// The NACA modified 5-digit section: the 5-digit mean line with the modified 4-digit
// thickness law, as in 23012-63.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Asks for the six digits and fills stations, thickness, camber and camberSlope.
void generateModifiedFiveDigit(Workspace& workspace, Console& console);

}  // namespace kestrel
