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

/// The example designations of the family rows' form lines, in row order: "2412", "23012",
/// "23112", "0012-63", ... Every place that shows examples takes them from here.
std::vector<std::string> designationExamples();

/// The rule a designation written nearly in a family's form breaks ("23212": "the third digit
/// of a 5-digit designation is 0 or 1"), "" when it is near none: a message names the rule
/// rather than every form.
std::string nearMissRule(std::string_view text);

/// The family and digits of a designation; nullopt when it is none of the accepted forms or
/// its digits make no section of its family. Letter case does not matter and "NACA" may stand
/// before it, with or without a blank.
std::optional<ParsedDesignation> parseDesignation(std::string_view text);

/// The designation in its usual written form: "NACA 0012", "NACA 65(2)-415 a=0.5",
/// "BICONVEX 0.06": a 6-series low-drag range as written, and the mean line's a when not 1.
std::string designationName(const ParsedDesignation& designation);

}  // namespace kestrel
