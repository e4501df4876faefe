#include "core/visible_text.h"

namespace kestrel {

std::string visibleName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      shown += '^';
      shown += static_cast<char>(byte + 0x40);
    } else if (byte == 0x7f) {
      shown += "^?";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace kestrel
