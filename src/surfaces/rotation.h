#pragma once
// Normalising the dense outline onto the unit chord: rotation about the trailing-edge pivot,
// equal trailing-edge x, the leading edge moved to x = 0, and scaling to a chord of 1.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// The chord-angle line, e.g. "Angle = -0.12345678 Deg" for an angle given in degrees.
std::string chordAngleLine(float degrees);

/// Rotates, translates and scales `contourPoints` 1..denseCount around `leadingEdgeIndex` and
/// lowers the slopes in `splineRhs` row 1 by the tangent of `chordAngle`.
void rotateToChord(Workspace& workspace, Console& console);

}  // namespace kestrel
