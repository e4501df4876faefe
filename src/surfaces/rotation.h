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

/// What the turn onto the unit chord did, so that a caller can put the points back where the
/// outline stood: lowered by `height`, turned through `angle` about the pivot (1, 0), moved by
/// `shift` in x and divided by `chord`.
struct ChordTransform {
  float height = 0.0f;
  float angle = 0.0f;
  double shift = 0.0;
  double chord = 1.0;
};

/// Turns the outline through the angle about the pivot (lowering it by the trailing-edge mean
/// height first), lowers the slopes by tan(angle), gives both trailing-edge points their mean
/// x, moves the leading edge to x = 0 and scales the chord to 1.
ChordTransform rotateToChord(Outline& outline, std::span<float> slopes, std::size_t leadingEdge,
                             float angle);

/// The points of the unit chord put back where the outline stood before `rotateToChord`.
void undoChordTransform(std::vector<float>& x, std::vector<float>& y,
                        const ChordTransform& transform);

}  // namespace kestrel
