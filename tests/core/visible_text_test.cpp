#include "core/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(VisibleName, ShowsControlCharactersEscaped) {
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"wing.led", "wing.led"},
      {"wing\x1b[D.led", "wing^[[D.led"},
      {"a\tb", "a^Ib"},
      {"wing.led\r", "wing.led^M"},
      {"x\x7f", "x^?"},
      {std::string("\0\x01\x1f", 3), "^@^A^_"},
      {"\xc3\xa9t\xc3\xa9 \xff", "\xc3\xa9t\xc3\xa9 \xff"},  // bytes beyond ASCII as they stand
      // C1 controls, which 8-bit terminals act on: a lone byte and the UTF-8 character.
      {"a\x9b" "2Jb", "a\\x9B2Jb"},
      {"a\xc2\x9b" "2J", "a\\u009B2J"},
      {"\x80\xc2\x80\xc2\xa0", "\\x80\\u0080\xc2\xa0"},  // U+00A0 is no control
      // A 0x9B inside another character (U+011B) is part of that character.
      {"\xc4\x9b", "\xc4\x9b"},
      {"\xc4", "\xc4"},  // a sequence cut short: its lead byte as it stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(visibleName(c.name), c.shown);
  }
}

}  // namespace
}  // namespace kestrel
