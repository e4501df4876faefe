#include "surfaces/surface_construction.h"

#include <cmath>

#include "driver/questions.h"
#include "surfaces/redistribution.h"

namespace kestrel {

void buildSurfaces(Workspace& w) {
  const std::size_t n = toIndex(w.computationalPoints);
  for (std::size_t i = 1; i <= n; ++i) {
    const double x = w.stations[i], yt = w.thickness[i], yc = w.camber[i];
    const float theta = static_cast<float>(std::atan(static_cast<double>(w.camberSlope[i])));
    const double sinTheta = std::sin(static_cast<double>(theta));
    const double cosTheta = std::cos(static_cast<double>(theta));
    w.upperX[i] = static_cast<float>(x - sinTheta * yt);
    w.upperY[i] = static_cast<float>(cosTheta * yt + yc);
    w.lowerX[i] = static_cast<float>(sinTheta * yt + x);
    w.lowerY[i] = static_cast<float>(yc - cosTheta * yt);
  }
}

bool surfacesAreFinite(const Workspace& w, std::size_t count) {
  for (std::size_t i = 1; i <= count; ++i) {
    if (!std::isfinite(w.upperX[i]) || !std::isfinite(w.upperY[i]) ||
        !std::isfinite(w.lowerX[i]) || !std::isfinite(w.lowerY[i])) {
      return false;
    }
  }
  return true;
}

bool constructSurfaces(Workspace& w, Console& console) {
  buildSurfaces(w);
  if (!surfacesAreFinite(w, toIndex(w.computationalPoints))) return false;
  const std::string answer =
      askText(console, " Do You Want To Bypass Point Redistribution (Y/N)[N]");
  if (answer == "Y" || answer == "y") {
    w.pointCount = w.computationalPoints;
    return true;
  }
  redistributePoints(w, console);
  return surfacesAreFinite(w, toIndex(w.pointCount));
}

}  // namespace kestrel
