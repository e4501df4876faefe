#pragma once
// A whole text written to a descriptor, a failed write reported: the output file's, and
// standard output's for output the user asked for there (a file written to "-", the usage
// text).

#include <string>
#include <string_view>

namespace kestrel {

/// Writes the whole text to the descriptor, going on after an interrupted or short write; ""
/// on success, otherwise the reason.
std::string writeWholeText(int fd, std::string_view text);

/// Writes the text to standard output; "" on success, otherwise the reason.
std::string writeStandardOutput(std::string_view text);

}  // namespace kestrel
