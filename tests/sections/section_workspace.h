#pragma once
// A workspace as the dialogue leaves it before a generator runs: arrays allocated, output
// stations of the chosen spacing and the full-cosine computational stations.

#include <cmath>

#include "driver/workspace.h"
#include "stations/distributions.h"

namespace kestrel::testing {

inline Workspace workspaceWithStations(float points, float spacing = 4.0f) {
  Workspace w;
  w.pi = static_cast<float>(4.0 * std::atan(1.0));
  allocateWorkspace(w);
  w.stationSpacing = spacing;
  w.pointCount = points;
  distributeStations(w);
  computeComputationalStations(w);
  return w;
}

/// How many times `needle` stands in `text`.
inline int countOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

}  // namespace kestrel::testing
