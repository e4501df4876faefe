// The station table of a wing read into stations, and every way a table is refused.
#include "cad/wing_table.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(WingTable, StationsWithCommentsBlankLinesTabsAndLineEndsOfEitherKind) {
  const WingTable table = parseWingTable(
      "# span chord twist x z section\r\n"
      "0 1.0 0 0 0 2412   # root\r\n"
      "\n"
      "   \t\n"
      "2.5\t0.8 -1 0.1 0.05 NACA 2412\n"
      "5 0.6 -2 0.3 0.2 0012");
  ASSERT_EQ(table.error, "");
  ASSERT_EQ(table.stations.size(), 3u);
  const WingStation& root = table.stations[0];
  EXPECT_EQ(root.line, 2u);
  EXPECT_EQ(root.section, "2412");
  const WingStation& middle = table.stations[1];
  EXPECT_EQ(middle.line, 5u);
  EXPECT_EQ(middle.span, 2.5f);
  EXPECT_EQ(middle.chord, 0.8f);
  EXPECT_EQ(middle.twistDegrees, -1.0f);
  EXPECT_EQ(middle.offsetX, 0.1f);
  EXPECT_EQ(middle.offsetZ, 0.05f);
  EXPECT_EQ(middle.section, "NACA 2412");
  EXPECT_EQ(table.stations[2].line, 6u);
  EXPECT_EQ(table.stations[2].section, "0012");
}

TEST(WingTable, RefusalsNameTheLineAndWhatIsWrong) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      // Too few stations.
      {"", "the table holds no station; a wing needs two"},
      {"# only a comment\n\n", "the table holds no station; a wing needs two"},
      {"\n0 1 0 0 0 2412\n", "the table holds one station (line 2); a wing needs two or more"},
      // Out of span order: back or on the spot.
      {"0 1 0 0 0 2412\n5 1 0 0 0 2412\n4 1 0 0 0 2412\n",
       "line 3: the span position 4 is not beyond the 5 of line 2: stations go in increasing "
       "span order"},
      {"0 1 0 0 0 2412\n0 1 0 0 0 2412\n",
       "line 2: the span position 0 is not beyond the 0 of line 1: stations go in increasing "
       "span order"},
      // Chords.
      {"0 1 0 0 0 2412\n5 0 0 0 0 2412\n", "line 2: the chord 0 is not above 0"},
      {"0 -0.5 0 0 0 2412\n5 1 0 0 0 2412\n", "line 1: the chord -0.5 is not above 0"},
      // Fields.
      {"0 1 0 0 0\n5 1 0 0 0 2412\n",
       "line 1: 5 fields where a station has six: span chord twist x-offset z-offset section"},
      {"0 1 # 0 0 0 2412\n",
       "line 1: 2 fields where a station has six: span chord twist x-offset z-offset section"},
      {"0 1 0 0 x 2412\n", "line 1: the z offset 'x' is not a number"},
      {"0 1 1e99 0 0 2412\n", "line 1: the twist '1e99' is not a number"},
      {"zero 1 0 0 0 2412\n", "line 1: the span position 'zero' is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const WingTable table = parseWingTable(c.text);
    EXPECT_EQ(table.error, c.error);
    EXPECT_TRUE(table.stations.empty());
  }
}

}  // namespace
}  // namespace kestrel
