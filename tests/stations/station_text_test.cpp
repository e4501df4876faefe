/*
 * Checks the reading of station lists from text in memory and the rule on their order.
 * parseStationText takes a whole text, while StationTextReader is fed pieces through take and
 * gives its result from finish; both fill the caller's list and report an empty string or the
 * reason for refusal. checkStationOrder and checkNextStation apply the order rule to numbers
 * already read. Reasons count values from 1.
 */
#include "stations/station_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// The expected reasons spell out 400, so a change here must be made in those texts too.
constexpr std::size_t kCapacity = 400;

TEST(StationText, NumbersSeparatedByLineBreaksCommasOrBlanks) {
  // The last text starts with a UTF-8 byte-order mark. Its literal is split because a hex escape
  // takes in every hex digit that follows, and the 0 would otherwise join \xBF.
  for (const char* text : {"0\n0.25\n0.5\n0.75\n1\n", "0,0.25,0.5,0.75,1", "0 0.25 0.5 0.75 1",
                           "0, 0.25\r\n0.5\t0.75 ,1\n\n",
                           "\xEF\xBB\xBF"
                           "0 0.25 0.5 0.75 1\n"}) {
    SCOPED_TRACE(text);
    // Whatever the list held before is replaced.
    std::vector<float> stations(7, 9.0f);
    EXPECT_EQ(parseStationText(text, kCapacity, stations), "");
    EXPECT_EQ(stations, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  }
}

TEST(StationText, LastNeedNotBeOne) {
  std::vector<float> stations;
  EXPECT_EQ(parseStationText("0 0.5 0.99", kCapacity, stations), "");
  EXPECT_EQ(stations, (std::vector<float>{0.0f, 0.5f, 0.99f}));
}

TEST(StationText, CapacityIsTheMostValuesTaken) {
  std::vector<float> stations;
  EXPECT_EQ(parseStationText("0 0.5 1", 3, stations), "");
  EXPECT_EQ(stations.size(), 3u);
  EXPECT_EQ(parseStationText("0 0.25 0.5 1", 3, stations), "it holds more than 3 values");
}

TEST(StationText, UnusableTextsAreRefusedWithTheReason) {
  std::string millions;
  for (int i = 0; i < 1000000; ++i) millions += "0.5\n";
  // Where a value breaks two rules, the table fixes which is named: -0.1 is neither 0 nor in
  // range, and the range is reported.
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "it holds fewer than 2 values"},
      {"0\n", "it holds fewer than 2 values"},
      {"\xEF\xBB\xBF", "it holds fewer than 2 values"},
      {"0 0.5 half 1", "value 3 is not a number"},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       "value 1 is not a number"},
      // The byte-order mark is skipped only at the start.
      {"0 \xEF\xBB\xBF"
       "0.5 1",
       "value 2 is not a number"},
      {"0 1e39 1", "value 2 is too large"},
      {millions, "it holds more than 400 values"},
      // Every station lies from 0 to 1, each above the one before it.
      {"0 1.5 1", "value 2 (1.5) lies outside 0 to 1"},
      {"-0.1 0.5 1", "value 1 (-0.1) lies outside 0 to 1"},
      {"0 0.5 0.5 1", "value 3 (0.5) does not lie above the value before it"},
      {"0 0.6 0.4 1", "value 3 (0.4) does not lie above the value before it"},
      {"0.1 0.2 0.5 1", "value 1 (0.1) is not 0"},
  };
  for (const Case& c : cases) {
    // Only the first 20 characters go into the trace, which keeps the million-value text out of a
    // failure message.
    SCOPED_TRACE(c.text.substr(0, 20));
    std::vector<float> stations;
    EXPECT_EQ(parseStationText(c.text, kCapacity, stations), c.reason);
  }
}

TEST(StationText, PiecesAtAnyBoundaryReadAsTheWholeText) {
  // Seventy digits overflow a float. The reason is not spelled out; the pieces must only give the
  // same one as the whole text.
  const std::string tooLong(70, '1');
  for (const std::string& text :
       {std::string("\xEF\xBB\xBF" "0, 0.25\r\n0.5 1"), std::string("0 0.5 half 1"),
        std::string("0 1e39 1"), std::string(" \xEF\xBB\xBF" "0 1"), "0 " + tooLong + " 1",
        std::string("0 0.6 0.4 1")}) {
    SCOPED_TRACE(text);
    std::vector<float> whole;
    const std::string expected = parseStationText(text, kCapacity, whole);
    // The cuts run from 0 to the full size, so either piece may be empty, and they also fall
    // inside the mark, a number or "\r\n". Cut at 4, "0 0.6 0.4 1" arrives as "0 0." and "6 0.4
    // 1", and must still read as 0.6.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      SCOPED_TRACE(cut);
      std::vector<float> stations;
      StationTextReader reader(kCapacity, stations);
      // A false from take means the text is already refused; finish must still give the reason
      // without the second piece.
      if (reader.take(std::string_view(text).substr(0, cut))) {
        reader.take(std::string_view(text).substr(cut));
      }
      EXPECT_EQ(reader.finish(), expected);
      // After a refusal only the reason is compared, so the contents of the list are left open.
      if (expected.empty()) {
        EXPECT_EQ(stations, whole);
      }
    }
  }
}

TEST(StationText, AnEndlessRunOfOtherBytesIsRefusedAtOnce) {
  std::vector<float> stations;
  StationTextReader reader(kCapacity, stations);
  // The run has no separator to end the value, yet take itself must refuse it, before finish is
  // called.
  EXPECT_FALSE(reader.take(std::string(65536, '\0')));
  EXPECT_EQ(reader.finish(), "value 1 is not a number");
}

TEST(StationOrder, FirstValueThatBreaksTheRuleIsNamedWithItsPosition) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The fourth list breaks the rule at values 3 and 4, and the earlier is named. 1e-7 shows that
  // the start has no tolerance. NaN compares false with every number, so a plain test for below 0
  // or above 1 would let it pass.
  struct Case {
    std::vector<float> stations;
    const char* reason;
  } cases[] = {
      {{0.0f, 0.5f, 1.0f}, ""},
      {{0.2f, 0.3f}, "value 1 (0.2) is not 0"},
      {{1e-7f, 1.0f}, "value 1 (1e-07) is not 0"},
      {{0.0f, 1.25f}, "value 2 (1.25) lies outside 0 to 1"},
      {{0.0f, 0.5f, 0.2f, 2.0f}, "value 3 (0.2) does not lie above the value before it"},
      {{0.0f, nan, 1.0f}, "value 2 (NaN) lies outside 0 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(checkStationOrder(c.stations), c.reason);
  }
}

TEST(StationOrder, NextStationAfterThePreviousOnes) {
  const std::vector<float> previous = {0.0f, 0.5f};
  EXPECT_EQ(checkNextStation(0.0f, {}), "");
  // With nothing before it, a station of 1 passes here, although checkStationOrder demands that a
  // list start at 0.
  EXPECT_EQ(checkNextStation(1.0f, {}), "");
  EXPECT_EQ(checkNextStation(0.75f, previous), "");
  EXPECT_EQ(checkNextStation(1.0f, previous), "");
  // An equal value is refused too. The position is the count of previous stations plus one, here
  // 3.
  EXPECT_EQ(checkNextStation(0.5f, previous),
            "value 3 (0.5) does not lie above the value before it");
  EXPECT_EQ(checkNextStation(1.5f, previous), "value 3 (1.5) lies outside 0 to 1");
  EXPECT_EQ(checkNextStation(-2.0f, {}), "value 1 (-2) lies outside 0 to 1");
}

}  // namespace
}  // namespace kestrel
