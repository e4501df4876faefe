#include "sections/modified_five_digit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/scripted_console.h"
#include "section_workspace.h"
#include "sections/five_digit.h"
#include "sections/modified_four_digit.h"

namespace kestrel {
namespace {

using testing::countOf;
using testing::workspaceWithStations;

const char* const kThirdDigitMessage = "  THIRD DIGIT OUT OF RANGE, ASSUMING NEAREST VALID VALUE";

// The camber a plain 5-digit section of the same first three digits gets at the same stations.
std::vector<float> fiveDigitCamber(const std::string& l, const std::string& p,
                                   const std::string& q) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({l, p, q, "12"});
  generateFiveDigit(w, console);
  return w.camber;
}

TEST(ModifiedFiveDigitSection, Section23012Dash63) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({"2", "3", "0", "12", "6", "3"});
  generateModifiedFiveDigit(w, console);
  EXPECT_EQ(console.transcript(),
            " You Have Chosen To Create A NACA Modified 5 Digit Airfoil\n\n"
            " Enter The First Digit Of The 5 Digit Designation? 2\n"
            " Enter The Second Digit Of The 5 Digit Designation? 3\n"
            " Enter The Third Digit Of The 5 Digit Designation? 0\n"
            " Enter The Last Two Digits Of The 5 Digit Designation? 12\n"
            " Enter The First Digit Of The Appended Number? 6\n"
            " Enter The Second Digit Of The Appended Number? 3\n\n");
  EXPECT_EQ(w.designation, " 23012- 63");
  EXPECT_EQ(w.thicknessRatio, 0.12f);
  EXPECT_EQ(w.computationalPoints, 100.0f);
  EXPECT_EQ(w.camber, fiveDigitCamber("2", "3", "0"));
  const auto line = solveFiveDigitMeanLine(2, 3, 0, w.pi);
  ASSERT_TRUE(line.has_value());
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.3f, 6.0f);
  for (std::size_t i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.thickness[i], modifiedFourDigitThickness(0.12f, law, w.stations[i]));
    EXPECT_EQ(w.camberSlope[i], fiveDigitMeanLinePoint(*line, w.stations[i]).slope);
  }
  // The modified law's blunt trailing edge, 0.01 t.
  ASSERT_EQ(w.stations[100], 1.0f);
  EXPECT_FLOAT_EQ(w.thickness[100], 0.0012f);
}

TEST(ModifiedFiveDigitSection, ThirdDigitChoosesTheLineAsForTheFiveDigitSection) {
  const std::vector<float> standard = fiveDigitCamber("2", "3", "0");
  const std::vector<float> reflexed = fiveDigitCamber("2", "3", "1");
  struct Case {
    const char* third;
    bool message;
    bool reflexed;
    const char* designation;
  } cases[] = {
      {"1", false, true, " 23112- 63"},
      {"2", true, true, " 23212- 63"},
      {"-1", true, false, " 22912- 63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    Workspace w = workspaceWithStations(61);
    ScriptedConsole console({"2", "3", c.third, "12", "6", "3"});
    generateModifiedFiveDigit(w, console);
    // The message follows the empty line after the last question.
    EXPECT_EQ(countOf(console.transcript(),
                      "Appended Number? 3\n\n" + std::string(kThirdDigitMessage) + "\n"),
              c.message ? 1 : 0);
    EXPECT_EQ(countOf(console.transcript(), kThirdDigitMessage), c.message ? 1 : 0);
    EXPECT_EQ(w.camber, c.reflexed ? reflexed : standard);
    EXPECT_EQ(w.designation, c.designation);
  }
}

TEST(ModifiedFiveDigitSection, FirstDigitZeroIsComputedAtTheOutputStations) {
  Workspace w = workspaceWithStations(11, 1.0f);
  ScriptedConsole console({"0", "0", "0", "12", "6", "3"});
  generateModifiedFiveDigit(w, console);
  EXPECT_EQ(w.computationalPoints, 11.0f);
  EXPECT_EQ(w.designation, " 12- 63");
  for (std::size_t i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.stations[i], w.inputStations[i]);
    EXPECT_EQ(w.camber[i], 0.0f);
    EXPECT_EQ(w.camberSlope[i], 0.0f);
  }
  EXPECT_NEAR(w.thickness[4], 0.06, 1e-7);  // x = 0.3
}

TEST(ModifiedFiveDigitSection, UnusableDigitsAreAskedAgain) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({"2", "0", "3", "1", "12", "6", "10", "4"});
  generateModifiedFiveDigit(w, console);
  EXPECT_EQ(countOf(console.transcript(), "  SECOND DIGIT OUT OF RANGE"), 1);
  EXPECT_EQ(countOf(console.transcript(), "  APPENDED SECOND DIGIT OUT OF RANGE"), 1);
  EXPECT_EQ(console.answersLeft(), 0u);
  EXPECT_EQ(w.digitP, 3.0f);
  EXPECT_EQ(w.digitT, 4.0f);
  EXPECT_EQ(w.designation, " 23112- 64");
}

}  // namespace
}  // namespace kestrel
