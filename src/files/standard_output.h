#pragma once
// A whole text written to standard output at once, for output the user asked for there (a file
// written to "-", the usage text), so that a failed write is seen and reported.

#include <string>
#include <string_view>

namespace kestrel {

/// Writes the text to standard output; "" on success, otherwise the reason.
std::string writeStandardOutput(std::string_view text);

}  // namespace kestrel
