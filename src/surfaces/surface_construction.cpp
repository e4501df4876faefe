#include "surfaces/surface_construction.h"

#include <cmath>

namespace kestrel {

template <typename Real>
BasicSurfaces<Real> buildSurfaces(const BasicSectionLaws<Real>& laws) {
  BasicSurfaces<Real> s;
  s.resize(laws.size());
  for (std::size_t i = 0; i < laws.size(); ++i) {
    const double x = laws.x[i], yt = laws.thickness[i], yc = laws.camber[i];
    const Real theta = static_cast<Real>(std::atan(static_cast<double>(laws.camberSlope[i])));
    const double sinTheta = std::sin(static_cast<double>(theta));
    const double cosTheta = std::cos(static_cast<double>(theta));
    s.upperX[i] = static_cast<Real>(x - sinTheta * yt);
    s.upperY[i] = static_cast<Real>(cosTheta * yt + yc);
    s.lowerX[i] = static_cast<Real>(sinTheta * yt + x);
    s.lowerY[i] = static_cast<Real>(yc - cosTheta * yt);
  }
  return s;
}

template Surfaces buildSurfaces(const SectionLaws&);
template PreciseSurfaces buildSurfaces(const PreciseSectionLaws&);

}  // namespace kestrel
