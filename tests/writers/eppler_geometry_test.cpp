/*
 * Checks the Eppler deck from its smallest piece upward: first how a block of values is broken
 * into lines, then whole decks built from such blocks. A deck runs from a fixed first line through
 * the title and the two point counts to four blocks, upper x, upper y, lower x and lower y, and
 * ends with the analysis cards. Expected texts are compared exactly, so blanks at line ends and CR
 * LF endings count as well.
 */
#include "writers/eppler_geometry.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;
using writertest::zeroSection;

/// The block of the first n of 0.01, 0.02, ..., 0.09, k to a line.
std::string blockText(std::size_t n, std::size_t k) {
  std::vector<float> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<float>(i + 1) / 100.0f;
  std::string text;
  writeValueBlock(text, values, kEpplerValueLayout, k);
  return text;
}

// A full last line gets one line end and no empty line after it: 8 values at 8 to a line make one
// line, while 9 values at 7 to a line make lines of 7 and 2.
TEST(ValueBlock, BreaksAfterEveryKthValueAndEndsAShortLastLine) {
  // The value texts of 0.01 .. 0.09 in the Eppler layout.
  const std::string v[] = {"",           "0.0100000 ", "0.0200000 ", "0.0300000 ", "0.0400000 ",
                           "0.0500000 ", "0.0600000 ", "0.0700000 ", "0.0800000 ", "0.0900000 "};
  const std::string seven = v[1] + v[2] + v[3] + v[4] + v[5] + v[6] + v[7];
  struct Case {
    std::size_t n;
    std::size_t k;
    std::string text;
  } cases[] = {
      {7, 8, seven + "\r\n"},
      {8, 8, seven + v[8] + "\r\n"},
      {9, 8, seven + v[8] + "\r\n" + v[9] + "\r\n"},
      {7, 7, seven + "\r\n"},
      {8, 7, seven + "\r\n" + v[8] + "\r\n"},
      {9, 7, seven + "\r\n" + v[8] + v[9] + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + ", k = " + std::to_string(c.k));
    EXPECT_EQ(blockText(c.n, c.k), c.text);
  }
}

// The block is appended to the text already there. With two values to a line the third stands
// alone, and six decimals round 0.1234567 to 0.123457.
TEST(ValueBlock, WritesTheTextAroundEachValueAfterWhatStandsBefore) {
  std::string text = "before\r\n";
  const std::vector<float> values = {-0.05f, 1.0f, 0.1234567f};
  writeValueBlock(text, values, ValueLayout{" ", {1, 6, true}, " "}, 2);
  EXPECT_EQ(text, "before\r\n -.050000  1.000000 \r\n 0.123457 \r\n");
}

const std::string kFivePointGeometry =
    crLfText({"FXPR",
              "NACA  2412 AIRFOIL",
              "    5    5",
              "0.0000000 0.0987654 0.4000000 0.7500000 1.0000000 ",
              "0.0000000 0.0521234 0.0612347 0.0300012 0.0012600 ",
              "0.0000000 0.1012346 0.4000000 0.7500000 1.0000000 ",
              "0.0000000 -.0500000 -.0401236 -.0150001 -.0012600 "});

TEST(EpplerWriter, FivePointSectionThenTheAnalysisCards) {
  // Without analysis cases the deck ends at once.
  EXPECT_EQ(writeEppler(fivePointSection(), {}), kFivePointGeometry + "ENDE\r\n");
  // The caller's cards bring their own ENDE, so the writer must not add a second one.
  FormatOptions options;
  options.epplerCases = "MACH        500\r\nENDE\r\n";
  EXPECT_EQ(writeEppler(fivePointSection(), options), kFivePointGeometry + options.epplerCases);
}

TEST(EpplerWriter, EightPointsFillOneCardPerBlock) {
  FinishedSection section = zeroSection(8);
  section.sectionTitle = "NACA BICONVEX AIRFOIL";
  section.surfaces.upperX.assign(8, 1.0f);
  section.surfaces.lowerX.assign(8, 1.0f);
  const std::vector<std::string> lines = testing::splitCrLfLines(writeEppler(section, {}));
  // Stops the test here if lines are missing, since the checks below index into them.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "NACA BICONVEX AIRFOIL");
  EXPECT_EQ(lines[2], "    8    8");
  for (std::size_t block = 3; block < 7; ++block) {
    SCOPED_TRACE(block);
    // Eight values of nine characters and a blank each fill exactly 80 columns.
    EXPECT_EQ(lines[block].size(), 80u);
  }
  EXPECT_EQ(lines[3].substr(0, 10), "1.0000000 ");
  EXPECT_EQ(lines[4].substr(0, 10), "0.0000000 ");
  EXPECT_EQ(lines[7], "ENDE");
}

TEST(EpplerWriter, HundredPointsOverflowTheCountsAndTakeThirteenCardsPerBlock) {
  const std::vector<std::string> lines = testing::splitCrLfLines(writeEppler(zeroSection(100), {}));
  ASSERT_EQ(lines.size(), 3u + 4u * 13u + 1u);
  // A count of three digits is still written in full, but behind a % that marks the overflow.
  EXPECT_EQ(lines[2], "   %100   %100");
  // 100 values are 12 full cards and one of 4 values, hence 40 characters; the next block starts
  // on a new card.
  EXPECT_EQ(lines[3 + 11].size(), 80u);
  EXPECT_EQ(lines[3 + 12].size(), 40u);
  EXPECT_EQ(lines[3 + 13].size(), 80u);
}

}  // namespace
}  // namespace kestrel
