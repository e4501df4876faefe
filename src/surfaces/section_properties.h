#pragma once
// The measured properties of a finished section, from its points alone: whatever placed it
// (a chord length, a rotation, an offset), the section is measured in its own chord frame,
// the leading-edge point (or the middle of the surfaces' first points, where they do not share
// one) at (0, 0) and the middle of the trailing edge at (1, 0).

#include <cstddef>
#include <vector>

#include "surfaces/surfaces.h"

namespace kestrel {

/// Each value is computed in double and rounded to the number type of the surfaces measured,
/// so a single-precision section's properties are the floats they always were.
struct SectionProperties {
  /// The largest distance between the surfaces across the chord, and its position (x/c).
  double thicknessRatio = 0.0;
  double thicknessPosition = 0.0;
  /// The mean line's largest distance from the chord (negative below it), and its position.
  double maxCamber = 0.0;
  double camberPosition = 0.0;
  /// The radius of the circle that fits the nose, as a fraction of the chord (0 for a sharp
  /// leading edge).
  double leadingEdgeRadius = 0.0;
  /// The distance between the two trailing-edge points, as a fraction of the chord.
  double trailingEdgeThickness = 0.0;
  /// The angle between the two surfaces at the trailing edge, in degrees.
  double trailingEdgeAngle = 0.0;
  /// The area inside the outline, in chords squared.
  double area = 0.0;
  /// The length of the chord in the section's own units (1 unless it was scaled).
  double chord = 0.0;
  std::size_t upperPoints = 0;
  std::size_t lowerPoints = 0;
};

/// The mean line, halfway between the surfaces at the upper surface's stations (the lower
/// surface interpolated linearly between its points), in the coordinates of the surfaces.
/// Stations the lower surface does not reach are left out.
struct MeanLine {
  std::vector<float> x, y;
};
template <typename Real>
MeanLine meanLineOf(const BasicSurfaces<Real>& surfaces);

/// The distance from the leading edge to the middle of the trailing edge; 0 for fewer
/// than 2 points per surface.
template <typename Real>
double chordLength(const BasicSurfaces<Real>& surfaces);

/// The properties of a section of at least 2 points per surface; all 0 for fewer, or for a
/// section whose trailing edge coincides with its leading-edge point.
template <typename Real>
SectionProperties measureSection(const BasicSurfaces<Real>& surfaces);

}  // namespace kestrel
