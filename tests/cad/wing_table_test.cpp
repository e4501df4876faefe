// The station table of a wing, in its text and its JSON form, read into stations, and every way
// a table is refused.
#include "cad/wing_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// One input mixes the cases: both line ends, a comment line, a trailing comment, an empty line, a
// line of blanks, a tab between fields and a last line with no line end.
TEST(WingTable, StationsWithCommentsBlankLinesTabsAndLineEndsOfEitherKind) {
  const WingTable table = parseWingTable(
      "# span chord twist x z section\r\n"
      "0 1.0 0 0 0 2412   # root\r\n"
      "\n"
      "   \t\n"
      "2.5\t0.8 -1 0.1 0.05 NACA 2412\n"
      "5 0.6 -2 0.3 0.2 0012");
  ASSERT_EQ(table.error, "");
  // An ASSERT, because the lines below index the stations and would read past the end of a shorter
  // list.
  ASSERT_EQ(table.stations.size(), 3u);
  const WingStation& root = table.stations[0];
  EXPECT_EQ(root.line, 2u);
  // The trailing comment and the blanks ahead of it must not end up in the section's name.
  EXPECT_EQ(root.section, "2412");
  const WingStation& middle = table.stations[1];
  EXPECT_EQ(middle.line, 5u);
  // Exact equality is meant: each field must parse to the same float as the literal, with no
  // tolerance.
  EXPECT_EQ(middle.span, 2.5f);
  EXPECT_EQ(middle.chord, 0.8f);
  EXPECT_EQ(middle.twistDegrees, -1.0f);
  EXPECT_EQ(middle.offsetX, 0.1f);
  EXPECT_EQ(middle.offsetZ, 0.05f);
  // The section is everything after the fifth number, so a name may hold a blank and still count
  // as one field.
  EXPECT_EQ(middle.section, "NACA 2412");
  EXPECT_EQ(table.stations[2].line, 6u);
  EXPECT_EQ(table.stations[2].section, "0012");
}

// The whole message is compared, so a change of wording in the parser has to be made here too. A
// comment is cut off before the fields are counted: "0 1 # 0 0 0 2412" has 2 fields. A number too
// large for a float, such as 1e99, is refused as no number at all.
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
    // A refusal leaves no stations behind, even when the lines before the faulty one were good, so
    // a caller cannot go on with half a wing.
    EXPECT_TRUE(table.stations.empty());
  }
}

TEST(WingTable, JsonStationsAreTheTextsWithTwistAndOffsetsZeroWhenLeftOut) {
  // Runs of blanks separate fields just as a single blank does. The root's zeros are written out
  // here, while the JSON below omits them.
  const WingTable text = parseWingTable(
      "0   1   0  0   0    2412\n"
      "2.5 0.8 -1 0.1 0.05 NACA 2412\n"
      "5   0.6 -2 0.3 0.2  0012\n");
  // The second station lists its keys in reverse, as their order carries no meaning. The chord
  // 6e-1 must give the same float as the text's 0.6.
  const WingTable json = parseWingJson(R"({"stations": [
      {"span": 0, "chord": 1, "section": "2412"},
      {"section": "NACA 2412", "z": 0.05, "x": 0.1, "twist": -1, "chord": 0.8, "span": 2.5},
      {"span": 5, "chord": 6e-1, "twist": -2, "x": 0.3, "z": 0.2, "section": "0012"}]})");
  ASSERT_EQ(text.error, "");
  ASSERT_EQ(json.error, "");
  // Equal sizes are required before the loop, which uses one index for both lists.
  ASSERT_EQ(json.stations.size(), text.stations.size());
  for (std::size_t i = 0; i < json.stations.size(); ++i) {
    SCOPED_TRACE(i);
    const WingStation& a = json.stations[i];
    const WingStation& b = text.stations[i];
    // A JSON station has no line, which 0 stands for, and is placed by its number, counted from 1.
    // The message place follows from that: index 1 gives "station 2".
    EXPECT_EQ(a.line, 0u);
    EXPECT_EQ(a.number, i + 1);
    EXPECT_EQ(stationPlace(a), "station " + std::to_string(i + 1));
    EXPECT_EQ(a.span, b.span);
    EXPECT_EQ(a.chord, b.chord);
    EXPECT_EQ(a.twistDegrees, b.twistDegrees);
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetZ, b.offsetZ);
    EXPECT_EQ(a.section, b.section);
  }
  // A fixed value as well, since comparing the two forms alone would pass if both lost the offset.
  EXPECT_EQ(json.stations[1].offsetZ, 0.05f);
}

TEST(WingTable, BothFormsRefuseTheSameFaultsInTheSameWordsAtTheirStation) {
  const struct {
    const char* text;
    const char* json;
    const char* textError;
    const char* jsonError;
  } cases[] = {
      {"0 1 0 0 0 2412\n# tip\n5 0 0 0 0 2412\n",
       R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 5, "chord": 0, "section": "2412"}]})",
       "line 3: the chord 0 is not above 0", "station 2: the chord 0 is not above 0"},
      {"0 1 0 0 0 2412\n5 1 0 0 0 2412\n4 1 0 0 0 2412\n",
       R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 5, "chord": 1, "section": "2412"},
                        {"span": 4, "chord": 1, "section": "2412"}]})",
       "line 3: the span position 4 is not beyond the 5 of line 2: stations go in increasing "
       "span order",
       "station 3: the span position 4 is not beyond the 5 of station 2: stations go in "
       "increasing span order"},
      {"0 1 0 0 0 2412\n", R"({"stations": [{"span": 0, "chord": 1, "section": "2412"}]})",
       "the table holds one station (line 1); a wing needs two or more",
       "the table holds one station; a wing needs two or more"},
      {"# none\n", R"({"stations": []})", "the table holds no station; a wing needs two",
       "the table holds no station; a wing needs two"},
      {"0 1 1e99 0 0 2412\n",
       R"({"stations": [{"span": 0, "chord": 1, "twist": 1e99, "section": "2412"}]})",
       "line 1: the twist '1e99' is not a number", "station 1: the twist 1e+99 is not a number"},
      {"0 1 0 0 x 2412\n", R"({"stations": [{"span": 0, "chord": 1, "z": "x", "section": "2412"}]})",
       "line 1: the z offset 'x' is not a number", "station 1: the z offset \"x\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const WingTable text = parseWingTable(c.text);
    EXPECT_EQ(text.error, c.textError);
    EXPECT_TRUE(text.stations.empty());
    const WingTable json = parseWingJson(c.json);
    EXPECT_EQ(json.error, c.jsonError);
    EXPECT_TRUE(json.stations.empty());
  }
}

TEST(WingTable, JsonRefusalsNameTheStationAndTheField) {
  // The two endings that several messages share, so that a change to the list of fields is made in
  // one place.
  const std::string form = "a JSON table is an object whose \"stations\" is a list of stations";
  const std::string keys = "span, chord, twist, x, z, section";
  // A value nested far deeper than a message could print or a recursion could follow. A key
  // with a control character is shown with it escaped, as JSON writes it.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // These are strings rather than the pointers of the other tables, because some inputs and
  // messages are joined together at run time. The cases also fix which fault is reported first: a
  // repeated key inside an offset's object is named before the offset is refused as no number, and
  // the last case, which has no section either, is refused for its x offset. That case shows the
  // cut of long values too: the opening quote and 39 letters make 40 characters, then dots follow.
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"", "it is not JSON: parse error at line 1, column 1: syntax error while parsing value - "
           "unexpected end of input; expected '[', '{', or a literal"},
      {"{\"stations\": [\n{\"span\": 0,,}]}",
       "it is not JSON: parse error at line 2, column 12: syntax error while parsing object key "
       "- unexpected ','; expected string literal"},
      {"[]", form},
      {"{}", form},
      {R"({"stations": {"span": 0}})", form},
      {R"({"Stations": []})", "\"Stations\" is not a field of the table; " + form},
      {R"({"stations": [3]})", "station 1: 3 is not a station, an object of " + keys},
      {"{\"stations\": [" + deep + "]}", "station 1: [...] is not a station, an object of " + keys},
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 1, "chord": 1, "sectoin": "2412"}]})",
       "station 2: \"sectoin\" is not a field of a station: " + keys},
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412", "\u001b[2J": 0}]})",
       "station 1: \"\\u001b[2J\" is not a field of a station: " + keys},
      // A repeated key would keep only its last value.
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 1, "chord": 1, "chord": 2, "section": "2412"}]})",
       "station 2: \"chord\" is given twice"},
      {R"({"stations": [], "stations": [{"span": 0, "chord": 1, "section": "2412"}]})",
       "\"stations\" is given twice"},
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412", "x": {"a": 1, "a": 2}}]})",
       "station 1: \"a\" is given twice"},
      {R"({"stations": [{"chord": 1, "section": "2412"}]})",
       "station 1: the span position (\"span\") is missing"},
      {R"({"stations": [{"span": 0, "section": "2412"}]})",
       "station 1: the chord (\"chord\") is missing"},
      {R"({"stations": [{"span": 0, "chord": 1}]})", "station 1: the section (\"section\") is missing"},
      {R"({"stations": [{"span": 0, "chord": "1", "section": "2412"}]})",
       "station 1: the chord \"1\" is not a number"},
      {R"({"stations": [{"span": null, "chord": 1, "section": "2412"}]})",
       "station 1: the span position null is not a number"},
      {R"({"stations": [{"span": 0, "chord": 1, "x": true, "section": "2412"}]})",
       "station 1: the x offset true is not a number"},
      {"{\"stations\": [{\"span\": 0, \"chord\": " + deep + ", \"section\": \"2412\"}]}",
       "station 1: the chord [...] is not a number"},
      {R"({"stations": [{"span": 0, "chord": 1, "section": 2412}]})",
       "station 1: the section 2412 is not text: write it in quotes, \"2412\""},
      {R"({"stations": [{"span": 0, "chord": 1, "x": ")" + std::string(100, 'a') + R"("}]})",
       "station 1: the x offset \"" + std::string(39, 'a') + "... is not a number"},
  };
  for (const auto& c : cases) {
    // Only the first 100 characters are traced, as the nested inputs run to 400000 brackets.
    SCOPED_TRACE(c.json.substr(0, 100));
    const WingTable table = parseWingJson(c.json);
    EXPECT_EQ(table.error, c.error);
    EXPECT_TRUE(table.stations.empty());
  }
}

// Either sign is enough for JSON: a name ending in .json, or a first character that opens an
// object or a list, after any blanks and line ends. Only the end of the name counts, so
// "wing.json.txt" holding a text table is read as text. A bare "[]" is taken as JSON and then
// refused for its form.
TEST(WingTable, AFileIsReadAsJsonByItsNameOrItsFirstCharacter) {
  const std::string json = R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                                            {"span": 5, "chord": 0.6, "section": "0012"}]})";
  const std::string text = "0 1 0 0 0 2412\n5 0.6 0 0 0 0012\n";
  const struct {
    const char* name;
    std::string content;
    const char* error;
  } cases[] = {
      {"wing.json", json, ""},
      {"wing.txt", json, ""},
      {"wing", " \r\n\t" + json, ""},
      {"wing", "[]", "a JSON table is an object whose \"stations\" is a list of stations"},
      {"wing.txt", text, ""},
      {"wing.json.txt", text, ""},
      // A text table named as JSON is read as JSON, and refused as such.
      {"wing.json", text,
       "it is not JSON: parse error at line 1, column 3: syntax error while parsing value - "
       "unexpected number literal; expected end of input"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.content);
    const WingTable table = parseWingFile(c.name, c.content);
    EXPECT_EQ(table.error, c.error);
    // An empty expected error marks a table that must be accepted. Its stations are checked only
    // then, and the size is asserted before the second one is indexed. The text and the JSON
    // describe the same wing, so one set of values serves for both.
    if (*c.error == '\0') {
      ASSERT_EQ(table.stations.size(), 2u);
      EXPECT_EQ(table.stations[1].chord, 0.6f);
      EXPECT_EQ(table.stations[1].section, "0012");
    }
  }
}

}  // namespace
}  // namespace kestrel
