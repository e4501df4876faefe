#include "surfaces/surface_construction.h"

#include <cmath>

namespace kestrel {

Surfaces buildSurfaces(const SectionLaws& laws) {
  Surfaces s;
  s.resize(laws.size());
  for (std::size_t i = 0; i < laws.size(); ++i) {
    const double x = laws.x[i], yt = laws.thickness[i], yc = laws.camber[i];
    const float theta = static_cast<float>(std::atan(static_cast<double>(laws.camberSlope[i])));
    const double sinTheta = std::sin(static_cast<double>(theta));
    const double cosTheta = std::cos(static_cast<double>(theta));
    s.upperX[i] = static_cast<float>(x - sinTheta * yt);
    s.upperY[i] = static_cast<float>(cosTheta * yt + yc);
    s.lowerX[i] = static_cast<float>(sinTheta * yt + x);
    s.lowerY[i] = static_cast<float>(yc - cosTheta * yt);
  }
  return s;
}

}  // namespace kestrel
