#pragma once
// Text from outside (names, arguments) shown in a message without acting on the terminal.

#include <string>
#include <string_view>

namespace kestrel {

/// The text with its control characters made visible for a message (ESC as "^[", TAB "^I",
/// CR "^M", DEL "^?", other C0 bytes as ^@..^_; the C1 controls as "\x9B" for a lone byte and
/// "\u009B" for the UTF-8 character), everything else as it stands, other UTF-8 characters
/// and bytes above 0x9F included: an escape sequence in a file name or an argument cannot
/// clear the screen or move the cursor.
std::string visibleName(std::string_view name);

}  // namespace kestrel
