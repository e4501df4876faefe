#include "surfaces/placement.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace kestrel {
namespace {

/// One surface placed in place. Nose up turns the section clockwise in the x-right, y-up frame:
///   x' = L ((x - xp) cos a + y sin a + xp) + dx
///   y' = L (-(x - xp) sin a + y cos a) + dy
template <typename Real>
void placeSurface(std::vector<Real>& xs, std::vector<Real>& ys, const Placement& placement,
                  double cosine, double sine) {
  const double chord = placement.chord, pivot = placement.pivot;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = static_cast<double>(xs[i]) - pivot, y = ys[i];
    const double turnedX = x * cosine + y * sine + pivot;
    const double turnedY = -x * sine + y * cosine;
    xs[i] = static_cast<Real>(chord * turnedX + placement.offsetX);
    ys[i] = static_cast<Real>(chord * turnedY + placement.offsetY);
  }
}

}  // namespace

template <typename Real>
BasicSurfaces<Real> placeSurfaces(BasicSurfaces<Real> surfaces, const Placement& placement) {
  if (placement.isIdentity()) return surfaces;
  // A twist of exactly 0 keeps cos = 1 and sin = 0, so a pure scaling is exact to the float.
  const double angle = static_cast<double>(placement.rotateDegrees) * std::numbers::pi / 180.0;
  const double cosine = placement.rotateDegrees == 0.0f ? 1.0 : std::cos(angle);
  const double sine = placement.rotateDegrees == 0.0f ? 0.0 : std::sin(angle);
  placeSurface(surfaces.upperX, surfaces.upperY, placement, cosine, sine);
  placeSurface(surfaces.lowerX, surfaces.lowerY, placement, cosine, sine);
  return surfaces;
}

template Surfaces placeSurfaces(Surfaces, const Placement&);
template PreciseSurfaces placeSurfaces(PreciseSurfaces, const Placement&);

}  // namespace kestrel
