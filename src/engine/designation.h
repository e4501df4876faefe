#pragma once
// Designations as written in the NACA reports ("2412", "23012-63", "65(2)-415", "64A210"),
// read into the family and the digits the dialogue would have been given for them. No input or
// output here: the command line and the browser page both use it.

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

/// The accepted forms, for messages about a designation that is none of them.
extern const char* const kDesignationForms;

/// The family and digits of a designation; nullopt when it is none of the accepted forms.
/// Letter case does not matter and "NACA" may stand before it, with or without a blank.
std::optional<ParsedDesignation> parseDesignation(std::string_view text);

/// The designation in its usual written form: "NACA 0012", "NACA 65-212", "BICONVEX 0.06".
/// A 6-series low-drag range is not part of the digits and is not shown.
std::string designationName(const ParsedDesignation& designation);

/// The digits in the order the dialogue asks for them (2412: 2, 4, 12; 23012-63: 2, 3, 0, 12,
/// 6, 3; 65-212: 6, 5, 2, 12; biconvex: the thickness ratio).
std::vector<float> designationDigitList(const ParsedDesignation& designation);

/// The family as its menu line names it ("NACA 4 Digit", "Symmetrical Biconvex").
std::string familyName(const ParsedDesignation& designation);

}  // namespace kestrel
