#include "surfaces/surface_construction.h"

#include <cmath>
#include <type_traits>

namespace kestrel {

template <typename Real>
BasicSurfaces<Real> buildSurfaces(const BasicSectionLaws<Real>& laws) {
  BasicSurfaces<Real> s;
  s.resize(laws.size());
  for (std::size_t i = 0; i < laws.size(); ++i) {
    const double x = laws.x[i], yt = laws.thickness[i], yc = laws.camber[i];
    const double slope = laws.camberSlope[i];
    double sinTheta = 0.0, cosTheta = 1.0;
    if constexpr (std::is_same_v<Real, float>) {
      // The angle stored as a float, as the dialogue's files were made.
      const float theta = static_cast<float>(std::atan(slope));
      sinTheta = std::sin(static_cast<double>(theta));
      cosTheta = std::cos(static_cast<double>(theta));
    } else {
      // From the slope itself: cos = 1 / sqrt(1 + s^2), sin = s cos. Square roots and quotients
      // are correctly rounded everywhere, so the page's engine gives the same doubles.
      cosTheta = 1.0 / std::sqrt(1.0 + slope * slope);
      sinTheta = slope * cosTheta;
    }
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
