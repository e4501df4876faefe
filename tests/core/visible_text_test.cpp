#include "core/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

TEST(VisibleName, ShowsControlCharactersInCaretNotation) {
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(visibleName(c.name), c.shown);
  }
}

}  // namespace
}  // namespace kestrel
