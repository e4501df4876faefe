#include "dialogue/format_table.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// The menu offers every numbered format in number order, each line numbered and named by its
// row; a format without a number (Selig) is the command line's only.
TEST(FormatTable, TheMenuLinesAreTheNumberedFormatsInOrder) {
  const struct {
    const char* name;
    const char* menuWord;
  } cases[] = {{"led", "LED"},         {"ises", "ISES"},     {"eppler", "Eppler"},
               {"wibco", "WIBCO"},     {"loftsman", "Loftsman SD"}, {"vsaero", "VSAERO"},
               {"scr", "AutoCAD SCR"}};
  const auto& rows = formatDialogueRows();
  ASSERT_EQ(rows.size(), std::size(cases));
  ASSERT_EQ(static_cast<int>(rows.size()), lastFormatNumber());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_STREQ(rows[i].format.name, cases[i].name);
    EXPECT_EQ(rows[i].format.value, static_cast<float>(i + 1));
    EXPECT_EQ(std::string(rows[i].menuLine),
              std::string(30, ' ') + std::to_string(i + 1) + " - " + cases[i].menuWord +
                  " Format");
  }
}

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
    const FormatDialogueRow* row = formatForAnswer(c.answer);
    EXPECT_EQ(row == nullptr ? 0.0f : row->format.value, c.format);
  }
}

}  // namespace
}  // namespace kestrel
