/*
 * Pins the contents and order of the output format table, then checks the two lookups into it: one
 * takes a number typed at the menu, the other a command-line name or number. The first test
 * compares the rows with a literal list, which fixes the menu number each row carries. The lookup
 * tests build on that and compare menu numbers, with 0 standing for no selection.
 */
#include "driver/format_table.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/format_questions.h"
#include "writers/autocad_writer.h"
#include "writers/csv_writer.h"
#include "writers/dxf_writer.h"
#include "writers/gmsh_writer.h"
#include "writers/lednicer_writer.h"
#include "writers/openvsp_writer.h"
#include "writers/properties_writer.h"
#include "writers/eppler_geometry.h"
#include "writers/ises_writer.h"
#include "writers/led_writer.h"
#include "writers/loftsman_writer.h"
#include "writers/selig_writer.h"
#include "writers/vsaero_writer.h"
#include "writers/wibco_writer.h"

namespace kestrel {
namespace {

/// The menu number of the row, or 0 for none.
float menuNumberOf(const FormatRow* row) { return row == nullptr ? 0.0f : row->value; }

TEST(FormatTable, RowsInMenuOrderWithTheirWritersAndQuestions) {
  struct Case {
    const char* name;
    FormatWriter writer;
    AskFormatOptions questions;
  } cases[] = {
      {"led", writeLed, nullptr},
      {"ises", writeIses, askIsesOptions},
      {"eppler", writeEppler, askEpplerOptions},
      {"wibco", writeWibco, nullptr},
      {"loftsman", writeLoftsman, nullptr},
      {"vsaero", writeVsaero, showVsaeroLine},
      {"scr", writeAutocadScript, checkScriptName},
      // The command line's only: no menu number, no menu line.
      {"selig", writeSelig, nullptr},
      {"geo", writeGmshGeometry, nullptr},
      {"af", writeOpenVspAirfoil, nullptr},
      {"dxf", writeDxf, nullptr},
      {"csv", writeCsv, nullptr},
      {"lednicer", writeLednicer, nullptr},
      {"json", writePropertiesJson, nullptr},
  };
  const auto& rows = formatRows();
  // Stops the test when the sizes differ, because the loop indexes the literal list with the
  // table's own positions and could read past its end.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // The menu rows come first and are numbered by position: led at index 0 has 1, scr at index 6
    // has 7, while selig at index 7 has 0 and no menu line.
    const bool inMenu = i < 7;
    EXPECT_EQ(rows[i].value, inMenu ? static_cast<float>(i + 1) : 0.0f);
    EXPECT_EQ(rows[i].menuLine != nullptr, inMenu);
    EXPECT_STREQ(rows[i].name, cases[i].name);
    EXPECT_EQ(rows[i].writer, cases[i].writer);
    EXPECT_EQ(rows[i].askOptions, cases[i].questions);
  }
}

// With one added, the rounded answer must land on 2 to 8, and the format is one less. Ties go to
// the even number, which is why 1.5 and 2.5 select formats 1 and 3 and neither selects 2.
TEST(FormatTable, AnAnswerSelectsTheNearestWholeNumberOfItselfPlusOne) {
  struct Case {
    float answer;
    float format;  // 0: no format (the question is asked again)
  } cases[] = {
      {1, 1}, {0, 1},
      {1.5f, 1},   // 2.5 rounds to 2
      {-0.4f, 1},  // 0.6 rounds to 1
      {2, 2}, {2.5f, 3},  // 3.5 rounds to 4: Eppler
      {3.4f, 3}, {6, 6}, {7, 7},
      {7.5f, 7},  // 8.5 rounds to 8
      {7.6f, 0}, {8, 0}, {-0.6f, 0}, {-2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(menuNumberOf(formatForAnswer(c.answer)), c.format);
  }
}

TEST(FormatTable, CommandLineNamesAndMenuNumbers) {
  struct Case {
    const char* name;
    float format;  // 0: no format
  } cases[] = {
      {"led", 1}, {"1", 1}, {"ises", 2}, {"2", 2}, {"eppler", 3}, {"wibco", 4},
      {"loftsman", 5}, {"5", 5}, {"vsaero", 6}, {"scr", 7}, {"7", 7},
      {"0", 0}, {"8", 0}, {"LED", 0}, {"", 0}, {"12", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(menuNumberOf(formatByName(c.name)), c.format);
  }
  // Selig has a name but no menu number.
  ASSERT_NE(formatByName("selig"), nullptr);
  // The menu number 0 could not tell this row from no row, so its writer identifies it.
  EXPECT_EQ(formatByName("selig")->writer, writeSelig);
}

}  // namespace
}  // namespace kestrel
