#pragma once
// What a family's law gives: thickness, camber and camber slope at its stations.

#include <cstddef>
#include <span>
#include <vector>

#include "sections/designation_digits.h"

namespace kestrel {

/// The laws of one section at the stations `x` (all vectors the same length, from the leading
/// edge on), in the number type they were computed in.
template <typename Real>
struct BasicSectionLaws {
  std::vector<Real> x, thickness, camber, camberSlope;
  /// The thickness ratio the laws were computed for (a fraction of the chord).
  Real thicknessRatio = Real{0};

  std::size_t size() const { return x.size(); }
  /// Makes room for `count` stations, all zero.
  void resize(std::size_t count) {
    x.assign(count, Real{0});
    thickness.assign(count, Real{0});
    camber.assign(count, Real{0});
    camberSlope.assign(count, Real{0});
  }
};

/// The laws in single precision, as the chord frame and the dialogue compute them.
using SectionLaws = BasicSectionLaws<float>;
/// The laws in double precision, as the textbook frame computes them.
using PreciseSectionLaws = BasicSectionLaws<double>;

/// Mean-line ordinate and slope at one station.
template <typename Real>
struct BasicMeanLinePoint {
  Real camber = Real{0};
  Real slope = Real{0};
};
using MeanLinePoint = BasicMeanLinePoint<float>;

/// The laws at each station: half thickness from `thickness(x)`, camber and slope from
/// `meanLine(x)`.
template <typename Real, typename Thickness, typename MeanLine>
BasicSectionLaws<Real> evaluateLaws(std::span<const Real> stations, Real thicknessRatio,
                                    Thickness thickness, MeanLine meanLine) {
  BasicSectionLaws<Real> laws;
  laws.resize(stations.size());
  laws.thicknessRatio = thicknessRatio;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const Real x = stations[i];
    laws.x[i] = x;
    laws.thickness[i] = thickness(x);
    const BasicMeanLinePoint<Real> line = meanLine(x);
    laws.camber[i] = line.camber;
    laws.camberSlope[i] = line.slope;
  }
  return laws;
}

/// A family's law: the digits and the stations to compute at give the laws. A tabulated family
/// computes at its table's stations instead and ignores `stations`.
using SectionLaw = SectionLaws (*)(const DesignationDigits& digits, std::span<const float> stations);
/// The same law in double precision, which the textbook frame computes with.
using PreciseSectionLaw = PreciseSectionLaws (*)(const DesignationDigits& digits,
                                                 std::span<const double> stations);

}  // namespace kestrel
