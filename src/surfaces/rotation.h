#pragma once
// Normalising the dense outline onto the unit chord: rotation about the trailing-edge pivot,
// equal trailing-edge x, the leading edge moved to x = 0, and scaling to a chord of 1.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "surfaces/spline.h"

namespace kestrel {

/// The chord-angle line, e.g. "Angle = -0.12345678 Deg" for an angle given in degrees.
std::string chordAngleLine(float degrees);

/// The chord angle in radians: the angle of the line from the trailing-edge pivot to the
/// leading edge (point `leadingEdge`) after the outline is lowered by its trailing-edge mean
/// height; negative when the leading edge lies above that height.
float chordAngleOf(const Outline& outline, std::size_t leadingEdge);

/// Turns the outline through the angle about the pivot (lowering it by the trailing-edge mean
/// height first), lowers the slopes by tan(angle), gives both trailing-edge points their mean
/// x, moves the leading edge to x = 0 and scales the chord to 1.
void rotateToChord(Outline& outline, std::span<float> slopes, std::size_t leadingEdge,
                   float angle);

}  // namespace kestrel
