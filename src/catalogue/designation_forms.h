#pragma once
// Each family's written designation: reading the digits out of its form and naming a section
// in it. The family rows point at these; the text is upper case and without "NACA".

#include <optional>
#include <string>
#include <string_view>

#include "sections/designation_digits.h"

namespace kestrel {

/// "2412"
std::optional<DesignationDigits> readFourDigitForm(std::string_view text);
/// "23012"
std::optional<DesignationDigits> readFiveDigitForm(std::string_view text);
/// "0012-63"
std::optional<DesignationDigits> readModifiedFourDigitForm(std::string_view text);
/// "23012-63"
std::optional<DesignationDigits> readModifiedFiveDigitForm(std::string_view text);
/// "16-212"
std::optional<DesignationDigits> readSeries16Form(std::string_view text);
/// "65-212", "65(2)-415", "65_2-415", "65-(2)415": the low-drag range does not enter the digits.
std::optional<DesignationDigits> readSeries6Form(std::string_view text);
/// "64A210"
std::optional<DesignationDigits> readSeries6AForm(std::string_view text);
/// "BICONVEX:0.06": the thickness ratio as a fraction of the chord.
std::optional<DesignationDigits> readBiconvexForm(std::string_view text);

std::string fourDigitName(const DesignationDigits& digits);
std::string fiveDigitName(const DesignationDigits& digits);
std::string modifiedFourDigitName(const DesignationDigits& digits);
std::string modifiedFiveDigitName(const DesignationDigits& digits);
std::string series16Name(const DesignationDigits& digits);
std::string series6Name(const DesignationDigits& digits);
std::string series6AName(const DesignationDigits& digits);
std::string biconvexName(const DesignationDigits& digits);

}  // namespace kestrel
