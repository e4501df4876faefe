#pragma once
// Designations as written in the NACA reports ("2412", "23012-63", "65(2)-415", "64A210"),
// read into the family and the digits the dialogue would have been given for them, by the
// forms of the family rows. No input or output here: the command line and the page use it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sections/designation_digits.h"

namespace kestrel {

struct ParsedDesignation {
  /// The family menu number (1 to 8).
  float family = 1.0f;
  DesignationDigits digits;
};

/// The accepted forms, one line each, for messages about a designation that is none of them.
std::string designationForms();

/// The family and digits of a designation; nullopt when it is none of the accepted forms or
/// its digits make no section of its family. Letter case does not matter and "NACA" may stand
/// before it, with or without a blank.
std::optional<ParsedDesignation> parseDesignation(std::string_view text);

/// The designation in its usual written form: "NACA 0012", "NACA 65-212", "BICONVEX 0.06".
/// A 6-series low-drag range is not part of the digits and is not shown.
std::string designationName(const ParsedDesignation& designation);

/// The digits in the order the dialogue asks for them (2412: 2, 4, 12; 23012-63: 2, 3, 0, 12,
/// 6, 3; 65-212: 6, 5, 2, 12; biconvex: the thickness ratio).
std::vector<float> designationDigitList(const ParsedDesignation& designation);

/// The family in words ("NACA 4-digit", "symmetrical biconvex").
std::string familyName(const ParsedDesignation& designation);

}  // namespace kestrel
