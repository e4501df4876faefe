#pragma once
// What a family's law gives: thickness, camber and camber slope at its stations.

#include <cstddef>
#include <span>
#include <vector>

#include "sections/designation_digits.h"

namespace kestrel {

/// The laws of one section at the stations `x` (all vectors the same length, from the leading
/// edge on).
struct SectionLaws {
  std::vector<float> x, thickness, camber, camberSlope;
  /// The thickness ratio the laws were computed for (a fraction of the chord).
  float thicknessRatio = 0.0f;

  std::size_t size() const { return x.size(); }
  /// Makes room for `count` stations, all zero.
  void resize(std::size_t count) {
    x.assign(count, 0.0f);
    thickness.assign(count, 0.0f);
    camber.assign(count, 0.0f);
    camberSlope.assign(count, 0.0f);
  }
};

/// A family's law: the digits and the stations to compute at give the laws. A tabulated family
/// computes at its table's stations instead and ignores `stations`.
using SectionLaw = SectionLaws (*)(const DesignationDigits& digits, std::span<const float> stations);

}  // namespace kestrel
