/*
 * Plays whole sessions of the dialogue from typed answers to the written file, and tests the
 * limits dialogue and the family and format lookups on their own. runWith() replaces the folder
 * mark in the answers, starts up a workspace, runs the dialogue on it and reads the output file
 * back. Answers are matched to questions by position alone, so one too many or too few shifts all
 * that follow. That is why many tests also check that none is left.
 */
#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include "console/scripted_console.h"
#include "driver/family_table.h"
#include "driver/limits_dialogue.h"
#include "writers/format_menu.h"
#include "writers/led_writer.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

// Everything a finished session leaves behind. The file member holds the contents of out.led, not
// its name, and result is the text returned by runDialogue, empty in the sessions tested here.
struct DialogueRun {
  ScriptedConsole console;
  Workspace workspace;
  std::string result;
  std::string file;
};

/// Runs the dialogue with the answers; "@" in an answer stands for a scratch folder.
DialogueRun runWith(std::vector<std::string> answers) {
  const std::string folder = testing::makeScratchFolder();
  for (std::string& answer : answers) {
    // Only the first "@" of an answer is replaced, which is enough for a single path.
    if (answer.find('@') != std::string::npos) answer.replace(answer.find('@'), 1, folder);
  }
  DialogueRun run{ScriptedConsole(answers), {}, {}, {}};
  // The workspace has to be started up before the dialogue works on it, and the file can be read
  // only after the dialogue has returned.
  startUp(run.workspace);
  run.result = runDialogue(run.workspace, run.console);
  run.file = testing::readFile(folder + "/out.led");
  return run;
}

// In order: the reset question, family, spacing, number of points, the three values of a 4-digit
// section (0, 0, 12), their confirmation, the view question, the file name and the format. A test
// that changes one answer must keep the others in their places.
const std::vector<std::string> kSymmetricalRun = {"", "", "", "5", "0", "0", "12", "y", "n",
                                                  "@/out.led", ""};

TEST(Dialogue, TitleStandsAtRowTwoInBlackOnLightGreyAboveTheWindow) {
  DialogueRun run = runWith(kSymmetricalRun);
  const ScriptedConsole::Entry* title = run.console.find("THE KESTREL");
  // The search gives null when no entry contains the text, so this must stop the test before the
  // pointer is used.
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, " THE KESTREL v4.5 ");
  EXPECT_EQ(title->row, 2);
  EXPECT_EQ(title->column, 14);
  EXPECT_EQ(title->foreground, Colour::Black);
  EXPECT_EQ(title->background, Colour::LightGrey);
  const ScriptedConsole::Entry* reset = run.console.find("Reset Constants");
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->row, 5);
  EXPECT_EQ(reset->foreground, Colour::LightGrey);
  EXPECT_EQ(reset->background, Colour::Blue);
}

TEST(Dialogue, EmptyAnswersTakeEveryDefault) {
  DialogueRun run = runWith(kSymmetricalRun);
  EXPECT_EQ(run.result, "");
  EXPECT_EQ(run.workspace.sectionFamily, 1.0f);
  EXPECT_EQ(run.workspace.stationSpacing, 4.0f);
  EXPECT_EQ(run.workspace.outputFormat, 1.0f);
  EXPECT_EQ(run.workspace.sectionTitle, "NACA  12 AIRFOIL");
  // The 52 characters are the heading line with its CR and LF, so the coordinates below it are not
  // compared.
  EXPECT_EQ(run.file.substr(0, 52), " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = 12.0\r\n");
  EXPECT_EQ(run.console.answersLeft(), 0u);
}

TEST(Dialogue, ViewAndConnectAnswers) {
  // Only N or n declines the view and skips the connect question; "no" counts as a yes and the
  // question follows. The connect answer works the same way, except that an empty one means N:
  // "no" gives Y there.
  struct Case {
    const char* view;
    const char* connect;  // nullptr: the connect question is not asked
    const char* connectPoints;
  } cases[] = {
      {"N", nullptr, "N"}, {"n", nullptr, "N"}, {"", "", "N"}, {"no", "n", "N"},
      {"Y", "N", "N"}, {"y", "no", "Y"}, {"", "Y", "Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + "/" + (c.connect ? c.connect : "-"));
    std::vector<std::string> answers = {"", "", "", "5", "0", "0", "12", "y", c.view};
    // Added only where the question is asked; otherwise this answer would be taken as the file
    // name.
    if (c.connect) answers.push_back(c.connect);
    answers.insert(answers.end(), {"@/out.led", ""});
    DialogueRun run = runWith(answers);
    EXPECT_EQ(run.result, "");
    EXPECT_EQ(run.workspace.connectPoints, c.connectPoints);
    EXPECT_EQ(run.console.answersLeft(), 0u);
    const ScriptedConsole::Entry* view = run.console.find("View The Airfoil");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->row, 12);
    EXPECT_EQ(view->column, 18);
  }
}

TEST(Dialogue, FamilyAboveEightGoesBackToTheResetQuestionWithFreshArrays) {
  // The 9 is not refused at the family menu: spacing and number of points are still asked, and
  // only then does the dialogue return to the reset question, where the second set of answers
  // begins.
  DialogueRun run = runWith({"", "9", "", "5", "", "", "", "5", "0", "0", "12", "y", "n",
                             "@/out.led", ""});
  EXPECT_EQ(run.result, "");
  const std::string& text = run.console.transcript();
  const std::size_t first = text.find("Reset Constants");
  // Searching from one place past the first match proves that the question was asked twice.
  EXPECT_NE(text.find("Reset Constants", first + 1), std::string::npos);
  EXPECT_EQ(run.workspace.sectionFamily, 1.0f);
  EXPECT_EQ(run.console.answersLeft(), 0u);
}

TEST(Dialogue, ResetOnlyForAnExactYAndTheLimitsDialogue) {
  // "yes" keeps the limits and goes straight to the family menu.
  DialogueRun yes = runWith({"yes", "", "", "5", "0", "0", "12", "y", "n", "@/out.led", ""});
  EXPECT_EQ(yes.console.transcript().find("Input Point Limits"), std::string::npos);

  // 5 and -1 ask the choice again without an empty line; 1 then 50 changes the points.
  DialogueRun changed = runWith({"Y", "5", "-1", "1", "50", "0", "", "", "5", "2", "4", "12",
                                 "y", "n", "@/out.led", ""});
  EXPECT_EQ(changed.result, "");
  // Only the computational points were changed, from 100 to 50; the list checked below shows the
  // values before the change.
  EXPECT_EQ(changed.workspace.limits.computationalPoints, 50.0f);
  EXPECT_EQ(changed.workspace.pointCount, 50.0f);  // the bypass keeps the 50 stations
  EXPECT_EQ(changed.workspace.contourPoints.columns, 201u);
  const std::string& text = changed.console.transcript();
  EXPECT_NE(text.find("\n Input Point Limits Are \n"
                      "  1) Number Of Computational Points = 100 \n"
                      "  2) Number Of Points On The Airfoil = 400 \n\n"
                      " Input Limit To Be Changed (0=None)[0]? 5\n"
                      " Input Limit To Be Changed (0=None)[0]? -1\n"
                      " Input Limit To Be Changed (0=None)[0]? 1\n\n"
                      "  Enter New Number Of Computational Points? 50\n\n"
                      " Input Limit To Be Changed (0=None)[0]? 0\n"),
            std::string::npos)
      << text;
}

TEST(LimitsDialogue, LimitsThatCannotWorkAreAskedAgain) {
  ProgramLimits limits;
  // 600 goes in first, so that 700 is too high for the points while 500 fits. With 500 set, 100 is
  // then too low for the airfoil limit, and the closing empty answer means 0, no further change.
  ScriptedConsole console({"2", "600", "1", "1.5", "700", "500", "2", "100", "600", ""});
  runLimitsDialogue(limits, console);
  EXPECT_EQ(limits.airfoilPointLimit, 600.0f);
  EXPECT_EQ(limits.computationalPoints, 500.0f);
  EXPECT_EQ(console.answersLeft(), 0u);
  const std::string& text = console.transcript();
  EXPECT_NE(text.find(" *** A LIMIT MUST BE A WHOLE NUMBER FROM 2 TO 1000000 ***"),
            std::string::npos);
  EXPECT_NE(text.find(" *** THE COMPUTATIONAL POINTS MAY NOT EXCEED THE AIRFOIL LIMIT ***"),
            std::string::npos);
  EXPECT_NE(text.find(" *** THE AIRFOIL LIMIT MAY NOT BE BELOW THE COMPUTATIONAL POINTS ***"),
            std::string::npos);
}

TEST(FamilyTable, AtMostDispatchInMenuOrder) {
  const auto& rows = familyRows();
  // An answer goes to the first row in menu order whose number it does not exceed, so -3 lands on
  // row 0 and 1.5 on row 1. Row 5 is the exception and takes exactly 6: 5.5 passes it and lands on
  // row 6. Above 8 nothing matches.
  struct Case {
    float family;
    int row;  // -1: no generator (the dialogue starts again)
  } cases[] = {{-3, 0}, {0.5f, 0}, {1, 0}, {1.5f, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4},
               {5.5f, 6}, {6, 5}, {6.5f, 6}, {7, 6}, {7.5f, 7}, {8, 7}, {8.01f, -1}, {9, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const SectionGenerator expected =
        c.row < 0 ? nullptr : rows[static_cast<std::size_t>(c.row)].generator;
    // A row without a generator would look the same as "no family matches", so it is left out; row
    // -1 is still compared with null.
    if (c.row >= 0 && expected == nullptr) continue;  // family not built in yet
    EXPECT_EQ(generatorForFamily(c.family), expected);
  }
}

TEST(FormatTable, NearestWholeNumberOfTheAnswerPlusOne) {
  // The answer plus one is rounded, with halves going to the even number, and the row index is
  // that result less 2. So 7 gives 8 and row 6. A result of 1 also selects LED, while 9 and -1
  // select nothing.
  const auto& rows = formatRows();
  EXPECT_EQ(writerForAnswer(1), writeLed);
  EXPECT_EQ(writerForAnswer(1.5f), writeLed);   // 2.5 rounds to 2
  EXPECT_EQ(writerForAnswer(-0.4f), writeLed);  // 0.6 rounds to 1
  EXPECT_EQ(writerForAnswer(2.5f), rows[2].writer);  // 3.5 rounds to 4: Eppler
  EXPECT_EQ(writerForAnswer(7), rows[6].writer);
  EXPECT_EQ(writerForAnswer(8), nullptr);
  EXPECT_EQ(writerForAnswer(-2), nullptr);
}

TEST(Dialogue, DigitsThatGiveNoFiniteSectionAreAskedAgain) {
  struct Case {
    std::vector<std::string> answers;
    const char* designation;
  } cases[] = {
      // A 4-digit camber of 1e30 or a thickness of 1e38 overflows in the redistribution.
      {{"", "", "", "21", "1e30", "4", "12", "", "0", "0", "1e38", "", "2", "4", "12", "", "n",
        "@/out.led", ""},
       " 2412"},
      // A 6-series family digit far outside the tables overflows the extrapolation.
      {{"", "6", "", "21", "6", "1e30", "2", "12", "", "6", "5", "2", "12", "", "", "n",
        "@/out.led", ""},
       " 65- 212"},
  };
  // After a refusal only the digits are asked again; family, spacing and the 21 points stand. The
  // 4-digit script is refused twice before 2, 4, 12 is accepted.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    DialogueRun run = runWith(c.answers);
    EXPECT_EQ(run.result, "");
    EXPECT_EQ(run.console.answersLeft(), 0u);
    // The designation must come from the accepted digits, with nothing left of the refused ones.
    EXPECT_EQ(run.workspace.designation, c.designation);
    const std::string refusal = " *** NO SECTION CAN BE COMPUTED FOR THESE DIGITS ***\n";
    EXPECT_NE(run.console.transcript().find(refusal), std::string::npos);
    EXPECT_EQ(run.file.find("Inf"), std::string::npos);
    EXPECT_EQ(run.file.find("NaN"), std::string::npos);
    // The cambered section after a refused one is computed at the computational stations.
    EXPECT_EQ(run.workspace.pointCount, 21.0f);
  }
}

TEST(Dialogue, AFormatThatSelectsNoWriterLeavesAnEmptyFile) {
  // The last answer, 8, becomes 9, which has no writer. The session still returns an empty result,
  // just as one that wrote its coordinates does.
  DialogueRun run = runWith({"", "", "", "5", "0", "0", "12", "y", "n", "@/out.led", "8"});
  EXPECT_EQ(run.result, "");
  EXPECT_EQ(run.file, "");
}

}  // namespace
}  // namespace kestrel
