#pragma once
// The NACA modified 4-digit section: a thickness law with a chosen leading-edge radius and
// position of maximum thickness, and the 4-digit mean line. The thickness law also serves the
// modified 5-digit and the 16-series sections.

#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// The coefficients of the modified thickness law for one section, computed once from the
/// position of maximum thickness xm and the leading-edge radius index I, each held in the
/// number type of the law (float in the chord frame, double in the textbook frame).
template <typename Real>
struct BasicModifiedFourDigitLaw {
  Real xm = Real{0};
  Real d0 = Real{0}, d1 = Real{0}, d2 = Real{0}, d3 = Real{0};
  Real a0 = Real{0}, a1 = Real{0}, a2 = Real{0}, a3 = Real{0};
};
using ModifiedFourDigitLaw = BasicModifiedFourDigitLaw<float>;

/// The coefficients for xm (0 < xm < 1) and leading-edge radius index I.
template <typename Real>
BasicModifiedFourDigitLaw<Real> modifiedFourDigitLaw(Real xm, Real leadingEdgeIndex);

/// Half thickness for thickness ratio t at station x: the forward part for x <= xm, the aft
/// part otherwise (x below 0 taken as 0 under the root, so no NaN reaches a file).
template <typename Real>
Real modifiedFourDigitThickness(Real t, const BasicModifiedFourDigitLaw<Real>& law, Real x);

/// Whether the second appended digit places the maximum thickness strictly inside the chord.
bool isUsableThicknessPosition(float digitT);

/// The last position of maximum thickness (in tenths of the chord) at which the law holds.
inline constexpr float kLastThicknessPosition = 6.0f;

/// Whether the law gives the section its thickness ratio at the position T / 10: inside the
/// chord and at most kLastThicknessPosition.
bool holdsThicknessLaw(float digitT);

/// The designation of a modified section: the plain text of the designation number, "-", and
/// the plain text of the appended number 10 * digitIP + digitT.
std::string appendedDesignation(float designationNumber, const DesignationDigits& digits);

/// The laws of the digits M, P, TC, IP and T at the stations, in the stations' number type.
SectionLaws modifiedFourDigitLaws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws modifiedFourDigitLaws(const DesignationDigits& digits,
                                         std::span<const double> stations);

/// E.g. " 12- 63" for 0012-63.
std::string modifiedFourDigitDesignation(const DesignationDigits& digits);

}  // namespace kestrel
