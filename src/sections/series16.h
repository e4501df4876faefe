#pragma once
// The NACA 16-series section: the modified 4-digit thickness law with leading-edge index 4
// and maximum thickness at half chord, and the uniform-load (a = 1.0) mean line.

#include "console/console.h"
#include "driver/workspace.h"
#include "sections/four_digit.h"

namespace kestrel {

/// Uniform-load mean line of design lift coefficient cl at station x; 0 at x = 0 and x = 1
/// (and outside the chord), where its logarithms are undefined.
MeanLinePoint uniformLoadMeanLine(float x, float cl, float pi);

/// Asks for the designation and fills stations, thickness, camber and camberSlope.
void generateSeries16(Workspace& workspace, Console& console);

}  // namespace kestrel
