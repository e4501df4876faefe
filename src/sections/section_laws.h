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

/// Mean-line ordinate and slope at one station.
struct MeanLinePoint {
  float camber = 0.0f;
  float slope = 0.0f;
};

/// The laws at each station: half thickness from `thickness(x)`, camber and slope from
/// `meanLine(x)`.
template <typename Thickness, typename MeanLine>
SectionLaws evaluateLaws(std::span<const float> stations, float thicknessRatio,
                         Thickness thickness, MeanLine meanLine) {
  SectionLaws laws;
  laws.resize(stations.size());
  laws.thicknessRatio = thicknessRatio;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const float x = stations[i];
    laws.x[i] = x;
    laws.thickness[i] = thickness(x);
    const MeanLinePoint line = meanLine(x);
    laws.camber[i] = line.camber;
    laws.camberSlope[i] = line.slope;
  }
  return laws;
}

/// A family's law: the digits and the stations to compute at give the laws. A tabulated family
/// computes at its table's stations instead and ignores `stations`.
using SectionLaw = SectionLaws (*)(const DesignationDigits& digits, std::span<const float> stations);

}  // namespace kestrel
