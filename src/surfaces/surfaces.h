#pragma once
// The upper and lower surfaces of a section, each from the leading edge to the trailing edge,
// in the number type they were computed in: float for the dialogue's chord frame (its bytes
// rest on single precision), double for the textbook frame and the placement.

#include <cmath>
#include <cstddef>
#include <vector>

namespace kestrel {

template <typename Real>
struct BasicSurfaces {
  std::vector<Real> upperX, upperY, lowerX, lowerY;

  /// Points per surface.
  std::size_t size() const { return upperX.size(); }
  void resize(std::size_t count) {
    upperX.assign(count, Real{0});
    upperY.assign(count, Real{0});
    lowerX.assign(count, Real{0});
    lowerY.assign(count, Real{0});
  }
  bool operator==(const BasicSurfaces&) const = default;

  /// Whether every point of both surfaces is a finite number.
  bool isFinite() const {
    for (const std::vector<Real>* values : {&upperX, &upperY, &lowerX, &lowerY}) {
      for (Real value : *values) {
        if (!std::isfinite(value)) return false;
      }
    }
    return true;
  }
};

using Surfaces = BasicSurfaces<float>;
using PreciseSurfaces = BasicSurfaces<double>;

/// How finely a unit section's points are known, as a fraction of its chord: a float's half
/// step below 1 for a section built in single precision; for one built in double, a margin of
/// some fifty steps of a double over the rounding of its laws and construction.
inline constexpr double kSingleResolution = 0.5 * 1.1920928955078125e-7;
inline constexpr double kDoubleResolution = 1e-14;

/// The surfaces in another number type, each value converted (rounded to the nearest when
/// narrowed, exact when widened).
template <typename To, typename From>
BasicSurfaces<To> convertSurfaces(const BasicSurfaces<From>& s) {
  const auto convert = [](const std::vector<From>& values) {
    std::vector<To> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = static_cast<To>(values[i]);
    return out;
  };
  return {convert(s.upperX), convert(s.upperY), convert(s.lowerX), convert(s.lowerY)};
}

}  // namespace kestrel
