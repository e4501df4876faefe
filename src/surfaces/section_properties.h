#pragma once
// The measured properties of a finished section, from its points alone: whatever placed it
// (a chord length, a rotation, an offset), the section is measured in its own chord frame,
// the leading-edge point (or the middle of the surfaces' first points, where they do not share
// one) at (0, 0) and the middle of the trailing edge at (1, 0).

#include <cstddef>
#include <vector>

#include "surfaces/surfaces.h"

namespace kestrel {

struct SectionProperties {
  /// The largest distance between the surfaces across the chord, and its position (x/c).
  float thicknessRatio = 0.0f;
  float thicknessPosition = 0.0f;
  /// The mean line's largest distance from the chord (negative below it), and its position.
  float maxCamber = 0.0f;
  float camberPosition = 0.0f;
  /// The radius of the circle that fits the nose, as a fraction of the chord (0 for a sharp
  /// leading edge).
  float leadingEdgeRadius = 0.0f;
  /// The distance between the two trailing-edge points, as a fraction of the chord.
  float trailingEdgeThickness = 0.0f;
  /// The angle between the two surfaces at the trailing edge, in degrees.
  float trailingEdgeAngle = 0.0f;
  /// The area inside the outline, in chords squared.
  float area = 0.0f;
  /// The length of the chord in the section's own units (1 unless it was scaled).
  float chord = 0.0f;
  std::size_t upperPoints = 0;
  std::size_t lowerPoints = 0;
};

/// The mean line, halfway between the surfaces at the upper surface's stations (the lower
/// surface interpolated linearly between its points), in the coordinates of the surfaces.
/// Stations the lower surface does not reach are left out.
struct MeanLine {
  std::vector<float> x, y;
};
MeanLine meanLineOf(const Surfaces& surfaces);

/// The distance from the leading edge to the middle of the trailing edge; 0 for fewer
/// than 2 points per surface.
float chordLength(const Surfaces& surfaces);

/// The properties of a section of at least 2 points per surface; all 0 for fewer, or for a
/// section whose trailing edge coincides with its leading-edge point.
SectionProperties measureSection(const Surfaces& surfaces);

}  // namespace kestrel
