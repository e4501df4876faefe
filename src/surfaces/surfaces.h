#pragma once
// The upper and lower surfaces of a section, each from the leading edge to the trailing edge.

#include <cmath>
#include <cstddef>
#include <vector>

namespace kestrel {

struct Surfaces {
  std::vector<float> upperX, upperY, lowerX, lowerY;

  /// Points per surface.
  std::size_t size() const { return upperX.size(); }
  void resize(std::size_t count) {
    upperX.assign(count, 0.0f);
    upperY.assign(count, 0.0f);
    lowerX.assign(count, 0.0f);
    lowerY.assign(count, 0.0f);
  }
  /// Whether every point of both surfaces is a finite number.
  bool isFinite() const {
    for (const std::vector<float>* values : {&upperX, &upperY, &lowerX, &lowerY}) {
      for (float value : *values) {
        if (!std::isfinite(value)) return false;
      }
    }
    return true;
  }
};

}  // namespace kestrel
