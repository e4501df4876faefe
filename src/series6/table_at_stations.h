#pragma once
// A tabulated section at stations of the caller's choosing (the textbook frame): the table's
// own values at its stations, and between them the half thickness interpolated the way its
// nose and tail need and the mean line from its formula.

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "sections/section_laws.h"

namespace kestrel {

/// A cubic spline of y in the chord angle phi, x = (1 - cos phi) / 2, through the table's
/// pairs (x from 0 to 1, increasing). At the nose its second derivative is 0: a half thickness
/// continued past the nose is the other surface, an odd function of phi, whose slope there
/// gives the leading-edge radius 2 (dy/dphi)^2 the nose ordinates imply. At the trailing edge
/// its slope in phi is 0: x(phi) turns there, so a function smooth in x is even about phi = pi.
class ChordAngleSpline {
 public:
  ChordAngleSpline(std::span<const float> x, std::span<const float> y);
  ChordAngleSpline(std::span<const double> x, std::span<const double> y);
  double operator()(double x) const;
  /// dy/dphi at the nose: the leading-edge radius of a half thickness is 2 (dy/dphi)^2.
  double noseSlope() const;

 private:
  template <typename Real>
  void fit(std::span<const Real> x, std::span<const Real> y);

  std::vector<double> phi_, y_, curvature_;
};

/// The mean line of the a-family (the load uniform to x = a, then falling linearly to 0 at the
/// trailing edge) at x for design lift cl, ordinate and slope; the slope 0 where the formula's
/// logarithm has no value (x = 0; x = 1 for a = 1, the uniform-load line of the 16-series).
/// Computed in double and returned in the number type of x.
template <typename Real>
BasicMeanLinePoint<Real> aFamilyMeanLine(double a, double cl, Real x);

/// A mean line at any station, in one number type.
template <typename Real>
using MeanLineAt = std::function<BasicMeanLinePoint<Real>(Real)>;

/// The laws of a table at `stations`: at a station equal to one of the table's, the table's
/// own laws; elsewhere the half thickness of the chord-angle spline through the table's and
/// the mean line of `meanLine`. A station read as a float (from a station file) that is the
/// float of a table station counts as that station.
template <typename Real>
BasicSectionLaws<Real> tableAtStations(const BasicSectionLaws<Real>& table,
                                       std::span<const Real> stations,
                                       const MeanLineAt<Real>& meanLine);

/// The mean line of the table itself between its stations: the chord-angle splines of its
/// ordinates and of its slopes (for a line tabulated without a formula).
template <typename Real>
MeanLineAt<Real> tabulatedMeanLine(const BasicSectionLaws<Real>& table);

}  // namespace kestrel
