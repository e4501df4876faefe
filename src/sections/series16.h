#pragma once
// The NACA 16-series section: the modified 4-digit thickness law with leading-edge index 4
// and maximum thickness at half chord, and the uniform-load (a = 1.0) mean line.

#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// Uniform-load mean line of design lift coefficient cl at station x; 0 at x = 0 and x = 1
/// (and outside the chord), where its logarithms are undefined.
template <typename Real>
BasicMeanLinePoint<Real> uniformLoadMeanLine(Real x, Real cl);

/// The laws of the third digit (design lift in tenths) and the last two at the stations, in
/// the stations' number type.
SectionLaws series16Laws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws series16Laws(const DesignationDigits& digits, std::span<const double> stations);

/// The plain text of 1000 (first two digits) + 100 M + TC, e.g. " 16212".
std::string series16Designation(const DesignationDigits& digits);

}  // namespace kestrel
