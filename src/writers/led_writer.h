#pragma once
// The LED format: a family header line, the point counts, then the upper and lower surfaces.

#include <string>

#include "sections/designation_digits.h"
#include "writers/finished_section.h"

namespace kestrel {

/// The header lines of the seven NACA families.
std::string fourDigitLedHeader(const DesignationDigits& digits);
std::string fiveDigitLedHeader(const DesignationDigits& digits);
std::string modifiedFourDigitLedHeader(const DesignationDigits& digits);
std::string modifiedFiveDigitLedHeader(const DesignationDigits& digits);
std::string series16LedHeader(const DesignationDigits& digits);
std::string series6LedHeader(const DesignationDigits& digits);
std::string series6ALedHeader(const DesignationDigits& digits);

/// The header (when the section has one), the counts, both surfaces.
std::string writeLed(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string ledFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
