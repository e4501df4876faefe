/*
 * Guards the table of thickness forms and mean lines that the 6-series laws read, and the parser
 * that turns its text into floats. The values are checked along two paths: strtof on the
 * repository's text, and the parser's result compared bit for bit with the compiled table. Further
 * tests check the shape of each group of rows, so that a shifted row or column shows up as a wrong
 * trailing edge, peak or station. Rows and columns count from 1 throughout, as in the table's own
 * accessor. The parser tests at the end use small tables and need none of the real data.
 */
#include "series6/section_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <vector>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

// Both indices start at 1, so at(1, 1) is the first station.
float at(std::size_t row, std::size_t column) {
  return sectionDatabase().at(row, column);
}

/// The 26 values of one row.
std::span<const float> databaseRow(std::size_t row) {
  // The values lie row after row in one vector, so row 83 starts at index 82 * 26 = 2132. The span
  // only views the shared table and copies nothing.
  const DatabaseTable& db = sectionDatabase();
  return std::span(db.values).subspan((row - 1) * db.columns, db.columns);
}

TEST(SectionDatabase, HasTheTableShape) {
  const DatabaseTable& db = sectionDatabase();
  EXPECT_EQ(db.rows, 86u);
  EXPECT_EQ(db.columns, 26u);
  EXPECT_EQ(db.values.size(), 86u * 26u);
  // Read once: every call gives the same table.
  EXPECT_EQ(&sectionDatabase(), &db);
}

TEST(SectionDatabase, TellingValues) {
  struct Case {
    std::size_t row, column;
    float value;
  } cases[] = {
      {1, 1, 0.0f},        {1, 26, 100.0f},  // stations in percent chord
      {83, 16, 5.515f},    {84, 26, 0.0f},   // a = 1.0 line: peak at 50 %, slope 0 at x = 1
      {48, 26, 0.0496f},   {9, 26, 0.0f},    // 63A021 and 63-021 trailing edges
      {86, 24, -0.24521f}, {86, 25, -0.24521f}, {86, 26, 0.0f},  // end of the 6A slopes
      {85, 16, 6.651f},    {2, 13, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.row << ", " << c.column << ")");
    EXPECT_EQ(at(c.row, c.column), c.value);
  }
}

// Every value must be the float nearest its decimal text: read the repository's text with
// strtof, independently of the loader, and compare all 86 x 26 values.
TEST(SectionDatabase, EveryValueIsTheNearestFloatOfTheRepositoryText) {
  // The path is built from the source directory given at build time, so the test does not depend
  // on the working directory.
  std::istringstream text(
      testing::readFile(std::string(KESTREL_SOURCE_DIR) + "/data/section-database.txt"));
  std::vector<std::string> tokens;
  for (std::string token; text >> token;) {
    // Splitting is by white space alone, so a comma stays attached to the number before it. Two
    // numbers joined by a comma without a space would count as one token and fail the size check
    // below.
    if (token.back() == ',') token.pop_back();
    tokens.push_back(token);
  }
  // This must hold before the loops, which index the tokens without a further check.
  ASSERT_EQ(tokens.size(), 86u * 26u);
  for (std::size_t r = 1; r <= 86; ++r) {
    for (std::size_t c = 1; c <= 26; ++c) {
      const std::string& token = tokens[(r - 1) * 26 + (c - 1)];
      // The assertion ends the test at the first difference, so a shift in the text does not print
      // thousands of failures.
      ASSERT_EQ(at(r, c), std::strtof(token.c_str(), nullptr)) << "(" << r << ", " << c << ")";
    }
  }
}

// The program carries the table as generated data; it must hold, bit for bit, what the parser
// reads from the repository's text.
TEST(SectionDatabase, TheCompiledValuesAreWhatTheParserReadsFromTheText) {
  const std::string text =
      testing::readFile(std::string(KESTREL_SOURCE_DIR) + "/data/section-database.txt");
  std::string problem;
  const DatabaseTable parsed =
      parseSectionDatabase(text, kDatabaseRows, kDatabaseColumns, problem);
  // A parse that failed would leave an empty table, so the problem text is checked first and names
  // the cause.
  ASSERT_EQ(problem, "");
  const DatabaseTable& compiled = sectionDatabase();
  ASSERT_EQ(compiled.values.size(), parsed.values.size());
  for (std::size_t i = 0; i < parsed.values.size(); ++i) {
    // Comparing the bits also tells -0 from 0, which a comparison of floats would accept as equal.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(compiled.values[i]),
              std::bit_cast<std::uint32_t>(parsed.values[i]))
        << "value " << i << ": " << compiled.values[i] << " against " << parsed.values[i];
  }
}

TEST(SectionDatabase, StationRowIsTheStandardNacaStations) {
  const float stations[] = {0, 0.5f, 0.75f, 1.25f, 2.5f, 5, 7.5f, 10};
  for (std::size_t c = 1; c <= 8; ++c) EXPECT_EQ(at(1, c), stations[c - 1]);
  // From column 9 on the stations are 5 % apart: column 9 gives 5 * (9 - 6) = 15 and column 26
  // gives 100.
  for (std::size_t c = 9; c <= 26; ++c) EXPECT_EQ(at(1, c), 5.0f * float(c - 6));
}

// The thickness rows: zero leading edge, closed 6-series and finite 6A trailing edges, and the
// largest ordinate near half the nominal thickness at the family's position.
TEST(SectionDatabase, ThicknessFormsHaveTheirShape) {
  // One block of consecutive rows, a row for each entry of `ratios` in rising order. The form for
  // ratio k is therefore row firstRow + k: 65-012 is 18 + 4 = 22.
  struct Family {
    const char* name;
    std::size_t firstRow;
    std::vector<float> ratios;
    float maxFrom, maxTo;  // percent chord of the largest ordinate
    bool sixA;
  };
  const std::vector<float> six = {0.06f, 0.08f, 0.09f, 0.10f, 0.12f, 0.15f, 0.18f, 0.21f};
  const std::vector<float> sixA = {0.06f, 0.08f, 0.10f, 0.12f, 0.15f, 0.18f, 0.21f};
  const Family families[] = {
      {"63", 2, six, 35, 35, false},   {"64", 10, six, 35, 40, false},
      {"65", 18, six, 40, 40, false},  {"66", 26, six, 45, 45, false},
      {"67", 34, six, 50, 50, false},  {"63A", 42, sixA, 35, 35, true},
      {"64A", 49, sixA, 40, 40, true}, {"65A", 56, sixA, 40, 40, true},
  };
  // In percent chord and in the order of `sixA`, since both are indexed by the same k.
  const float sixATrailingEdges[] = {0.013f, 0.018f, 0.021f, 0.025f, 0.032f, 0.0402f, 0.0496f};
  for (const Family& family : families) {
    for (std::size_t k = 0; k < family.ratios.size(); ++k) {
      const std::size_t row = family.firstRow + k;
      SCOPED_TRACE(::testing::Message()
                   << family.name << " t/c " << family.ratios[k] << " row " << row);
      EXPECT_EQ(at(row, 1), 0.0f);
      EXPECT_EQ(at(row, 26), family.sixA ? sixATrailingEdges[k] : 0.0f);
      // The strict comparison keeps the first of equal ordinates, so a flat top reports its
      // foremost station.
      std::size_t largest = 1;
      for (std::size_t c = 2; c <= 26; ++c) {
        if (at(row, c) > at(row, largest)) largest = c;
      }
      // Ordinates are half thicknesses in percent, so a 12 % form must peak at 6, within half a
      // percent of that, or 0.03.
      EXPECT_NEAR(at(row, largest), 50.0f * family.ratios[k], 0.005 * 50.0 * family.ratios[k]);
      EXPECT_GE(at(1, largest), family.maxFrom);
      EXPECT_LE(at(1, largest), family.maxTo);
    }
  }
}

TEST(SectionDatabase, MeanLinesHaveTheirEndsAndPeaks) {
  // Each mean line takes two rows, ordinates and then slopes, which is why the step is 2. The rows
  // 63 to 83 hold the lines for a = 0 to 1.0 in steps of 0.1, and 85 holds the 6A line.
  for (std::size_t ordinates = 63; ordinates <= 85; ordinates += 2) {
    SCOPED_TRACE(::testing::Message() << "ordinate row " << ordinates);
    EXPECT_EQ(at(ordinates, 1), 0.0f);
    EXPECT_EQ(at(ordinates, 26), 0.0f);
    EXPECT_EQ(at(ordinates + 1, 1), 0.0f);  // the slope, unbounded at x = 0
    for (std::size_t c = 2; c <= 25; ++c) EXPECT_GT(at(ordinates, c), 0.0f) << "column " << c;
  }
  EXPECT_EQ(at(84, 26), 0.0f);
  EXPECT_EQ(at(86, 26), 0.0f);
  // Column 16 is the station at 5 * (16 - 6) = 50 % chord.
  EXPECT_EQ(std::ranges::max(databaseRow(83)), at(83, 16));
  EXPECT_EQ(std::ranges::max(databaseRow(85)), at(85, 16));
}

// A base is the row before its group, so the first 6-series form is row 1 + 1 = 2. The rest
// follows by adding sizes: 5 families of 8 forms give 1 + 40 = 41, 3 of 7 give 62, 11 mean lines
// of 2 rows give 84, and the 6A line ends the table at 86.
TEST(DatabaseRows, GroupOffsetsFollowTheDimensions) {
  EXPECT_EQ(DatabaseRows::stations, 1u);
  EXPECT_EQ(DatabaseRows::series6Base, 1u);
  EXPECT_EQ(DatabaseRows::series6ABase, 41u);
  EXPECT_EQ(DatabaseRows::meanLine6Base, 62u);
  EXPECT_EQ(DatabaseRows::meanLine6ABase, 84u);
  EXPECT_EQ(kDatabaseRows, 86u);
  EXPECT_EQ(kDatabaseColumns, 26u);
}

TEST(ParseSectionDatabase, ReadsDecimalsToTheNearestFloat) {
  // Starting from a non-empty text shows that a successful parse clears the problem and does not
  // merely leave it alone.
  std::string problem = "unchanged";
  const DatabaseTable table =
      parseSectionDatabase("0.1, -.01554, 2\n  -0.24521,\r\n5.515, 100.0000\n", 2, 3, problem);
  EXPECT_EQ(problem, "");
  ASSERT_EQ(table.rows, 2u);
  ASSERT_EQ(table.columns, 3u);
  ASSERT_EQ(table.values.size(), 6u);
  EXPECT_EQ(table.at(1, 1), 0.1f);
  EXPECT_EQ(table.at(1, 2), -0.01554f);
  EXPECT_EQ(table.at(1, 3), 2.0f);
  EXPECT_EQ(table.at(2, 1), -0.24521f);
  EXPECT_EQ(table.at(2, 2), 5.515f);
  EXPECT_EQ(table.at(2, 3), 100.0f);
}

TEST(ParseSectionDatabase, RefusesATextThatDoesNotFitTheTable) {
  // Each text is read as a 2 x 2 table. The third number belongs at row 2, column 1, so a bad
  // third token is reported there, and a text of three numbers ends before row 2, column 2.
  // Exponents are refused although strtof would read 3e5.
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"1, 2, 3", "the section database ends before row 2, column 2"},
      {"1, 2, 3, 4, 5", "the section database holds more than 4 numbers"},
      {"1, 2, x, 4", "the section database has no number at row 2, column 1"},
      {"1, 2, 3.5.1, 4", "the section database has no number at row 2, column 1"},
      {"1, 2, 3e5, 4", "the section database has no number at row 2, column 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string problem;
    const DatabaseTable table = parseSectionDatabase(c.text, 2, 2, problem);
    EXPECT_EQ(problem, c.problem);
    // A refused text leaves no partly filled table for a caller to use by mistake.
    EXPECT_TRUE(table.values.empty());
  }
}

}  // namespace
}  // namespace kestrel
