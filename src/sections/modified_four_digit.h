#pragma once
// The NACA modified 4-digit section: a thickness law with a chosen leading-edge radius and
// position of maximum thickness, and the 4-digit mean line. The thickness law also serves the
// modified 5-digit and the 16-series sections.

#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// The coefficients of the modified thickness law for one section, computed once from the
/// position of maximum thickness xm and the leading-edge radius index I.
struct ModifiedFourDigitLaw {
  float xm = 0.0f;
  float d0 = 0.0f, d1 = 0.0f, d2 = 0.0f, d3 = 0.0f;
  float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
};

/// The coefficients for xm (0 < xm < 1) and leading-edge radius index I.
ModifiedFourDigitLaw modifiedFourDigitLaw(float xm, float leadingEdgeIndex);

/// Half thickness for thickness ratio t at station x: the forward part for x <= xm, the aft
/// part otherwise (x below 0 taken as 0 under the root, so no NaN reaches a file).
float modifiedFourDigitThickness(float t, const ModifiedFourDigitLaw& law, float x);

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

/// The laws of the digits M, P, TC, IP and T at the stations.
SectionLaws modifiedFourDigitLaws(const DesignationDigits& digits, std::span<const float> stations);

/// E.g. " 12- 63" for 0012-63.
std::string modifiedFourDigitDesignation(const DesignationDigits& digits);

}  // namespace kestrel
