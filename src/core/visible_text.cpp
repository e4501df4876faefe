#include "core/visible_text.h"

#include <cstddef>

namespace kestrel {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

/// The C1 control characters, which an 8-bit terminal acts on as a raw byte (0x9B starts a
/// control sequence, as ESC [ does) and some UTF-8 terminals as U+0080..U+009F.
bool isC1(unsigned value) { return value >= 0x80 && value <= 0x9F; }

std::string hexByte(unsigned value) {
  return {kHexDigits[(value >> 4) & 0xF], kHexDigits[value & 0xF]};
}

/// The length of the well-formed UTF-8 sequence that starts at `at`, with its code point in
/// `code`; 0 when none starts there.
std::size_t utf8Sequence(std::string_view text, std::size_t at, unsigned& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  unsigned lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, lowest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string visibleName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    if (byte < 0x20) {
      shown += '^';
      shown += static_cast<char>(byte + 0x40);
    } else if (byte == 0x7f) {
      shown += "^?";
    } else if (byte >= 0x80) {
      // A whole UTF-8 character stands as it is, unless it is a C1 control; a byte that is
      // not part of one is shown as it stands unless it is a C1 control itself.
      unsigned code = 0;
      if (const std::size_t length = utf8Sequence(name, at, code); length > 0) {
        shown += isC1(code) ? "\\u00" + hexByte(code) : std::string(name.substr(at, length));
        at += length;
        continue;
      }
      shown += isC1(byte) ? "\\x" + hexByte(byte) : std::string(1, name[at]);
    } else {
      shown += name[at];
    }
    ++at;
  }
  return shown;
}

}  // namespace kestrel
