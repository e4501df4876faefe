#pragma once
// The one number rule of the program's answers and files: blanks, a sign, digits with an
// optional point, an optional E or D exponent, blanks.

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

/// One number and nothing else. The empty line gives 0. Anything else, or a value beyond the
/// float range: nullopt.
std::optional<float> parseNumberAnswer(std::string_view line);

/// A text that is one number by the same rule and nothing else (no blanks, not empty), as a
/// command-line value is; nullopt otherwise or beyond the float range.
std::optional<float> parseNumberText(std::string_view text);

/// The value of the number the text begins with (after blanks and tabs), by the same number
/// rule; whatever follows is ignored. 0 when the text does not begin with a number; nullopt
/// beyond the float range.
std::optional<float> leadingNumber(std::string_view text);

/// The value in as few characters as six significant digits allow: "2", "0.2", "1e+06".
std::string compactNumber(float value);

}  // namespace kestrel
