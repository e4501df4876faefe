#pragma once
// The NACA 4-digit section: thickness polynomial with a finite trailing edge and the
// two-parabola mean line.

#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// Half thickness of the 4-digit law for thickness ratio t at station x (x below 0 taken as 0
/// under the root, so a station a rounding error below 0 gives no NaN); `closed` takes the
/// closed coefficient of the x^4 term, which leaves no thickness at x = 1.
/// Computed in double and returned in the number type of x (float in the chord frame).
template <typename Real>
Real fourDigitThickness(Real x, Real t, bool closed = false);

/// Mean-line ordinate and slope of the 4-digit law for camber m at position p.
template <typename Real>
BasicMeanLinePoint<Real> fourDigitMeanLine(Real x, Real m, Real p);

/// 1000 M + 100 P + TC, the designation number of a 4-digit section.
float fourDigitNumber(const DesignationDigits& digits);

/// The laws of the digits M, P and TC at the stations.
/// The laws of the digits M, P and TC at the stations, in the stations' number type (its
/// parameters m, p and t too).
SectionLaws fourDigitLaws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws fourDigitLaws(const DesignationDigits& digits, std::span<const double> stations);

/// The plain text of the designation number.
std::string fourDigitDesignation(const DesignationDigits& digits);

}  // namespace kestrel
