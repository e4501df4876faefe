#include "console/key_sequence.h"

#include <string>

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Every key is fed byte by byte: each shorter prefix must ask for more and the whole text
// must end the key, so a key that ends early or late fails its row.
TEST(KeySequence, EachKeyEndsAtItsLastByte) {
  const std::string longestParameters = "\x1b[" + std::string(16, ';') + "~";
  const std::string tooManyParameters = "\x1b[" + std::string(17, '0');
  const struct {
    const char* what;
    std::string key;
  } cases[] = {
      {"a letter", "a"},
      {"return", "\r"},
      {"a control byte", "\x03"},
      {"a lone continuation byte", "\x80"},
      {"two-byte UTF-8", "\xc3\xa9"},
      {"three-byte UTF-8", "\xe2\x82\xac"},
      {"four-byte UTF-8", "\xf0\x9f\x98\x80"},
      {"alt and a letter", "\x1bx"},
      {"escape then escape", "\x1b\x1b"},
      {"F1 in application mode", "\x1bOP"},
      {"ESC O takes any one byte", "\x1bO\x01"},
      {"cursor up", "\x1b[A"},
      {"page down", "\x1b[6~"},
      {"shift F5", "\x1b[15;2~"},
      {"final byte @", "\x1b[1@"},
      {"the most parameters a key has", longestParameters},
      {"parameters beyond any key", tooManyParameters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t length = 0; length < c.key.size(); ++length) {
      EXPECT_FALSE(isWholeKey(c.key.substr(0, length))) << "after " << length << " bytes";
    }
    EXPECT_TRUE(isWholeKey(c.key));
  }
}

}  // namespace
}  // namespace kestrel
