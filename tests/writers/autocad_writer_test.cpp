/*
 * Pins the script writer's output byte for byte on a small section, and checks which file names
 * count as scripts.
 */
#include "writers/autocad_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;

TEST(AutocadWriter, ScriptExtensionTest) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"WING.SCR", true}, {"wing.scr", true}, {"WINGSCR", true}, {"scr", true},
      {"wing.Scr", false}, {"WING.TXT", false}, {"wing.scr ", false}, {"CR", false},
      {"", false},
  };
  // Only the last three characters decide, in all capitals or all small letters: "WINGSCR" passes
  // without a dot, while "wing.Scr", a trailing blank and names under three characters fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasScriptExtension(c.name), c.accepted);
  }
}

// 2N + 6 lines: the last upper point is line N + 4, " PLINE" line N + 5.
TEST(AutocadWriter, FivePointSectionAsTwoPolylines) {
  // N = 5 gives 16 lines. Negative ordinates drop the zero before the point, so "-.0500000" stays
  // nine characters wide like "0.0521234".
  EXPECT_EQ(writeAutocadScript(fivePointSection(), {}),
            crLfText({"LIMITS OFF", "POINT 0,0", "LINE 0,0 1,0 ", "PLINE",
                      "0.0000000,0.0000000", "0.0987654,0.0521234", "0.4000000,0.0612347",
                      "0.7500000,0.0300012", "1.0000000,0.0012600", " PLINE",
                      "0.0000000,0.0000000", "0.1012346,-.0500000", "0.4000000,-.0401236",
                      "0.7500000,-.0150001", "1.0000000,-.0012600", " LIMITS ON"}));
}

}  // namespace
}  // namespace kestrel
