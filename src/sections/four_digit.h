#pragma once
// The NACA 4-digit section: thickness polynomial with a finite trailing edge and the
// two-parabola mean line.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Half thickness of the 4-digit law for thickness ratio t at station x (x below 0 taken as 0
/// under the root, so a station a rounding error below 0 gives no NaN).
float fourDigitThickness(float x, float t);

/// Mean-line ordinate and slope of the 4-digit law for camber m at position p.
struct MeanLinePoint {
  float camber = 0.0f;
  float slope = 0.0f;
};
MeanLinePoint fourDigitMeanLine(float x, float m, float p);

/// For a section without camber: computes at the output stations instead of the computational
/// ones (computationalPoints = pointCount, stations = inputStations).
void useInputStations(Workspace& workspace);

/// Asks the first, second and last two digits of a 4-digit designation.
void askFourDigitDesignation(Workspace& workspace, Console& console);

/// Asks for the digits and fills stations, thickness, camber and camberSlope.
void generateFourDigit(Workspace& workspace, Console& console);

}  // namespace kestrel
