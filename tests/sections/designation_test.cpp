// The designation text and thickness ratio every analytic generator leaves for the writers.
#include <gtest/gtest.h>

#include "console/scripted_console.h"
#include "section_workspace.h"
#include "sections/biconvex.h"
#include "sections/five_digit.h"
#include "sections/four_digit.h"
#include "sections/modified_five_digit.h"
#include "sections/modified_four_digit.h"
#include "sections/series16.h"

namespace kestrel {
namespace {

TEST(AnalyticDesignations, TextAndThicknessRatioOfEveryFamily) {
  using Generator = void (*)(Workspace&, Console&);
  struct Case {
    Generator generate;
    std::vector<std::string> answers;
    const char* designation;
    float thicknessRatio;
  } cases[] = {
      // The digits read as one number: a blank before it, leading zeros lost.
      {generateFourDigit, {"2", "4", "12"}, " 2412", 0.12f},
      {generateFourDigit, {"0", "0", "12"}, " 12", 0.12f},
      {generateFourDigit, {"-1", "0", "12"}, "-988", 0.12f},
      {generateFiveDigit, {"2", "3", "0", "12"}, " 23012", 0.12f},
      {generateFiveDigit, {"0", "0", "0", "9"}, " 9", 0.09f},
      // Modified sections: the appended number after a minus sign, with its own blank.
      {generateModifiedFourDigit, {"0", "0", "12", "6", "3"}, " 12- 63", 0.12f},
      {generateModifiedFourDigit, {"2", "4", "12", "4", "5"}, " 2412- 45", 0.12f},
      {generateModifiedFiveDigit, {"2", "3", "0", "12", "6", "3"}, " 23012- 63", 0.12f},
      {generateModifiedFiveDigit, {"0", "0", "0", "12", "6", "3"}, " 12- 63", 0.12f},
      // 16-series: no minus sign between the series and the rest.
      {generateSeries16, {"16", "2", "12"}, " 16212", 0.12f},
      {generateSeries16, {"16", "0", "9"}, " 16009", 0.09f},
      // Biconvex: the ratio is typed as a fraction of the chord.
      {generateBiconvex, {"0.06"}, "BICONVEX", 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    Workspace w = testing::workspaceWithStations(21);
    w.thicknessRatio = -1.0f;
    ScriptedConsole console(c.answers);
    c.generate(w, console);
    EXPECT_EQ(console.answersLeft(), 0u);
    EXPECT_EQ(w.designation, c.designation);
    EXPECT_EQ(w.thicknessRatio, c.thicknessRatio);
  }
}

}  // namespace
}  // namespace kestrel
