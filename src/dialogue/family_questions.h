#pragma once
// The dialogue's questions for the digits of each family, with the family's messages.

#include "sections/designation_digits.h"

namespace kestrel {

class Console;

DesignationDigits askFourDigitDigits(Console& console);
DesignationDigits askFiveDigitDigits(Console& console);
DesignationDigits askModifiedFourDigitDigits(Console& console);
DesignationDigits askModifiedFiveDigitDigits(Console& console);
DesignationDigits askSeries16Digits(Console& console);
DesignationDigits askSeries6Digits(Console& console);
DesignationDigits askSeries6ADigits(Console& console);
DesignationDigits askBiconvexDigits(Console& console);

}  // namespace kestrel
