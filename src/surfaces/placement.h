#pragma once
// Placing a finished unit section for CAD and meshing: a twist about a point on the chord, a
// chord length and a shift. Applied after the frame, so both frames place the same way.

#include "surfaces/surfaces.h"

namespace kestrel {

struct Placement {
  /// Every coordinate is multiplied by this length.
  float chord = 1.0f;
  /// Twist in degrees, positive nose up (as an angle of attack).
  float rotateDegrees = 0.0f;
  /// The point of the unit chord the twist turns about, as x/c (on y = 0).
  float pivot = 0.25f;
  /// The shift applied last, in the chord's units.
  float offsetX = 0.0f;
  float offsetY = 0.0f;

  /// Whether the placement leaves every point where it is.
  bool isIdentity() const {
    return chord == 1.0f && rotateDegrees == 0.0f && offsetX == 0.0f && offsetY == 0.0f;
  }
};

/// The surfaces turned about (pivot, 0) by the twist, scaled by the chord, then shifted. Each
/// point is computed in double from its unit coordinates and stored in the surfaces' number
/// type (rounded once to a float in single precision).
template <typename Real>
BasicSurfaces<Real> placeSurfaces(BasicSurfaces<Real> surfaces, const Placement& placement);

}  // namespace kestrel
