#pragma once
// The number a text begins with, as the mean-line question reads its answer.

#include <optional>
#include <string_view>

namespace kestrel {

/// The value of the number at the start of `text` (after blanks and tabs): a sign, digits with
/// an optional point, an optional E or D exponent; whatever follows is ignored. 0 when the text
/// does not begin with a number; nullopt when the number lies beyond the float range.
std::optional<float> leadingNumber(std::string_view text);

}  // namespace kestrel
