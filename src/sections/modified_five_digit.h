#pragma once
// The NACA modified 5-digit section: the 5-digit mean line with the modified 4-digit
// thickness law, as in 23012-63.

#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// The laws of the digits L, P, Q, TC, IP and T at the stations, in the stations' number type.
SectionLaws modifiedFiveDigitLaws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws modifiedFiveDigitLaws(const DesignationDigits& digits,
                                         std::span<const double> stations);

/// E.g. " 23012- 63".
std::string modifiedFiveDigitDesignation(const DesignationDigits& digits);

}  // namespace kestrel
