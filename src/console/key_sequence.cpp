#include "console/key_sequence.h"

namespace kestrel {
namespace {

constexpr unsigned char kEscape = 0x1b;
/// More parameter bytes than any key sends; a longer run is not one key.
constexpr std::size_t kLongestKeyParameters = 16;

/// The bytes of a UTF-8 character after the one it begins with.
std::size_t continuationBytes(unsigned char first) {
  return first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
}

/// The final byte of a control sequence, one of @ to ~.
bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

/// ESC [ then parameter bytes up to the final byte, the parameters bounded.
bool isWholeControlSequence(std::string_view afterBracket) {
  if (afterBracket.empty()) return false;
  return isFinalByte(static_cast<unsigned char>(afterBracket.back())) ||
         afterBracket.size() > kLongestKeyParameters;
}

bool isWholeEscapeKey(std::string_view bytes) {
  if (bytes.size() < 2) return false;
  if (bytes[1] == 'O') return bytes.size() >= 3;
  if (bytes[1] == '[') return isWholeControlSequence(bytes.substr(2));
  return true;
}

}  // namespace

bool isWholeKey(std::string_view bytes) {
  if (bytes.empty()) return false;
  const auto first = static_cast<unsigned char>(bytes.front());
  if (first == kEscape) return isWholeEscapeKey(bytes);
  return bytes.size() > continuationBytes(first);
}

}  // namespace kestrel
