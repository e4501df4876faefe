#pragma once
// The symmetrical biconvex section: upper and lower surfaces are circular arcs through the
// leading and trailing edges.

#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// Radius of the arc through (0, 0) and (1, 0) that rises half the thickness ratio at x = 0.5.
template <typename Real>
Real biconvexRadius(Real thicknessRatio);

/// Whether a thickness ratio gives an arc of finite radius (not 0).
bool isUsableBiconvexRatio(float thicknessRatio);

/// The thinnest ratio whose arcs single precision holds to within 1 % of the thickness.
inline constexpr float kThinnestBiconvexRatio = 0.002f;

/// Whether the ratio is usable and its arcs do not cancel in single precision (at least
/// kThinnestBiconvexRatio in size).
bool isRepresentableBiconvexRatio(float thicknessRatio);

/// The arcs of the thickness ratio (digitsTC, a fraction, taken as the decimal it was typed as)
/// at the stations, in the stations' number type.
SectionLaws biconvexLaws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws biconvexLaws(const DesignationDigits& digits, std::span<const double> stations);

/// "BICONVEX".
std::string biconvexDesignation(const DesignationDigits& digits);

}  // namespace kestrel
