#pragma once
// The NACA modified 4-digit section: a thickness law with a chosen leading-edge radius and
// position of maximum thickness, and the 4-digit mean line. The thickness law also serves the
// modified 5-digit and the 16-series sections.

#include <string>

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// The coefficients of the modified thickness law for one section, computed once from the
/// position of maximum thickness xm and the leading-edge radius index I.
struct ModifiedFourDigitLaw {
  float xm = 0.0f;
  float d0 = 0.0f, d1 = 0.0f, d2 = 0.0f, d3 = 0.0f;
  float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
};

/// The coefficients for xm (0 < xm < 1) and leading-edge radius index I.
ModifiedFourDigitLaw modifiedFourDigitLaw(float xm, float leadingEdgeIndex);

/// Half thickness for thickness ratio t at station x: the forward part for x <= xm, the aft
/// part otherwise (x below 0 taken as 0 under the root, so no NaN reaches a file).
float modifiedFourDigitThickness(float t, const ModifiedFourDigitLaw& law, float x);

/// Whether the second appended digit places the maximum thickness strictly inside the chord.
bool isUsableThicknessPosition(float digitT);

/// Asks for the two digits of the appended number into digitIP and digitT, asking the second
/// again while it is not strictly between 0 and 10.
void askAppendedNumber(Workspace& workspace, Console& console);

/// The designation of a modified section: the plain text of the designation number, "-", and
/// the plain text of the appended number 10 * digitIP + digitT.
std::string appendedDesignation(float designationNumber, const Workspace& workspace);

/// Asks for the five digits and fills stations, thickness, camber and camberSlope.
void generateModifiedFourDigit(Workspace& workspace, Console& console);

}  // namespace kestrel
