#include "stations/distributions.h"

#include <cmath>

namespace kestrel {

void distributeStations(Workspace& w) {
  const std::size_t n = toIndex(w.pointCount);
  const double count = static_cast<double>(w.pointCount);
  const double pi = w.pi;
  const float spacing = w.stationSpacing;
  // Each step is stored as a float before the loop uses it.
  if (spacing == 1.0f) {
    const float step = static_cast<float>(1.0 / (count - 1.0));
    for (std::size_t i = 1; i <= n; ++i) {
      w.inputStations[i] = static_cast<float>(static_cast<double>(i - 1) * step);
    }
  } else if (spacing == 2.0f) {
    const float step = static_cast<float>(pi / ((count - 1.0) * 2.0));
    for (std::size_t i = 1; i <= n; ++i) {
      w.inputStations[i] = static_cast<float>(1.0 - std::cos(static_cast<double>(i - 1) * step));
    }
  } else if (spacing == 3.0f) {
    const float step = static_cast<float>(pi / ((count - 1.0) * 2.0));
    for (std::size_t i = 1; i <= n; ++i) {
      w.inputStations[i] =
          static_cast<float>(std::cos(pi / 2.0 - static_cast<double>(i - 1) * step));
    }
  } else if (spacing == 4.0f) {
    const float step = static_cast<float>(pi / (count - 1.0));
    for (std::size_t i = 1; i <= n; ++i) {
      w.inputStations[i] =
          static_cast<float>(0.5 - std::cos(static_cast<double>(i - 1) * step) * 0.5);
    }
  }
}

void computeComputationalStations(Workspace& w) {
  const std::size_t c = toIndex(w.computationalPoints);
  const float step = static_cast<float>(static_cast<double>(w.pi) / w.computationalPoints);
  for (std::size_t i = 1; i <= c; ++i) {
    w.stations[i] = static_cast<float>(0.5 - std::cos(step * static_cast<double>(i)) * 0.5);
  }
}

}  // namespace kestrel
