#pragma once
// The computation shared by the 6- and 6A-series sections: half thickness interpolated in
// thickness ratio within each thickness family and then across the families, and the mean line
// taken from the tabulated lines, all at the 26 database stations.

#include <cstddef>
#include <span>

#include "sections/section_laws.h"
#include "series6/section_database.h"

namespace kestrel {

/// The value at `X` of the table of pairs (x[k], y[k]) by Stineman's formula, the slope at each
/// node taken from a parabola through three neighbouring points. The abscissae strictly
/// increase and there is at least one pair. Outside [x first, x last] the end intervals
/// extrapolate. One pair gives its y; two pairs give the straight line through them.
float tableInterpolate(std::span<const float> x, std::span<const float> y, float X);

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
};

/// Half thickness of family j (from 1) at station i (from 1) for thickness ratio t.
float familyFormThickness(const DatabaseTable& db, const ThicknessForms& forms, std::size_t family,
                          std::size_t station, float t);

/// The stations and the thickness at them, interpolated across the families at the family
/// digit; no camber yet.
SectionLaws tabulateThickness(const ThicknessForms& forms, float t, float familyDigit);

/// Sets camber and camberSlope from the `lineCount` a-family lines after `baseRow`
/// (ordinates in percent, then slopes), interpolated at a and scaled by cl.
void interpolateMeanLine(SectionLaws& laws, std::size_t baseRow, std::size_t lineCount, float a,
                         float cl);

/// Sets camber and camberSlope from the one mean line after `baseRow`, scaled by cl.
void scaleFixedMeanLine(SectionLaws& laws, std::size_t baseRow, float cl);

}  // namespace kestrel
