#pragma once
// Where one key's bytes end at a terminal in key mode: a single byte, a UTF-8 character, or the
// escape sequence of a function or cursor key (ESC [ parameters final, or ESC O final). Knowing
// it lets the preview take a whole key, so that no part of it is left over as the start of the
// next answer.

#include <string_view>

namespace kestrel {

/// Whether the bytes read so far, beginning with a key's first byte, are the whole key: false
/// while more of it is to come. A parameter run longer than any key sends counts as whole;
/// an empty text is not a key yet.
bool isWholeKey(std::string_view bytes);

}  // namespace kestrel
