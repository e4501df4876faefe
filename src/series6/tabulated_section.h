#pragma once
// The computation shared by the 6- and 6A-series sections: half thickness interpolated in
// thickness ratio within each thickness family and then across the families, and the mean line
// taken from the tabulated lines, all at the 26 database stations. Each step is one body for
// both number types: in float (the chord frame's files rest on it) from the table's floats, in
// double (the textbook frame) from the table's decimals.

#include <cstddef>
#include <span>
#include <type_traits>

#include "sections/section_laws.h"
#include "series6/section_database.h"

namespace kestrel {

/// The value at `X` of the table of pairs (x[k], y[k]) by Stineman's formula, the slope at each
/// node taken from a parabola through three neighbouring points. The abscissae strictly
/// increase and there is at least one pair. Outside [x first, x last] the end intervals
/// extrapolate. One pair gives its y; two pairs give the straight line through them. Every
/// intermediate is stored in the number type of X.
template <typename Real>
Real tableInterpolate(std::span<const std::type_identity_t<Real>> x,
                      std::span<const std::type_identity_t<Real>> y, Real X);

/// Smallest and largest thickness ratio of the tabulated forms; outside them the nearest form
/// is scaled in proportion.
constexpr float kThinnestForm = 0.06f;
constexpr float kThickestForm = 0.21f;

/// One group of thickness forms in the database.
struct ThicknessForms {
  std::size_t familyCount = 0;     ///< F: families, the first at family digit 3
  std::size_t formsPerFamily = 0;  ///< T: thickness ratios per family
  std::size_t baseRow = 0;         ///< b: form k of family j is row b + k + T (j - 1)
  std::span<const float> ratios;   ///< the T thickness-ratio abscissae, increasing
  std::span<const double> preciseRatios;  ///< the same ratios as the decimals they name
};

/// Half thickness of family j (from 1) at station i (from 1) for thickness ratio t.
template <typename Real>
Real familyFormThickness(const ThicknessForms& forms, std::size_t family, std::size_t station,
                         Real t);

/// The stations and the thickness at them, interpolated across the families at the family
/// digit; no camber yet.
template <typename Real>
BasicSectionLaws<Real> tabulateThickness(const ThicknessForms& forms, Real t, Real familyDigit);

/// Sets camber and camberSlope from the `lineCount` a-family lines after `baseRow`
/// (ordinates in percent, then slopes), interpolated at a and scaled by cl.
template <typename Real>
void interpolateMeanLine(BasicSectionLaws<Real>& laws, std::size_t baseRow, std::size_t lineCount,
                         Real a, Real cl);

/// Sets camber and camberSlope from the one mean line after `baseRow`, scaled by cl.
template <typename Real>
void scaleFixedMeanLine(BasicSectionLaws<Real>& laws, std::size_t baseRow, Real cl);

}  // namespace kestrel
