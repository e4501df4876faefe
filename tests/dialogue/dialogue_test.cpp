#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue/spacings.h"
#include "console/scripted_console.h"
#include "files/output_file.h"
#include "stations/distributions.h"
#include "writers/autocad_writer.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

struct DialogueRun {
  ScriptedConsole console;
  DialogueRecord record;
  std::string folder;
  /// What out.led in the folder holds after the run.
  std::string file;
};

/// Runs the dialogue with the answers in `folder`; "@" in an answer stands for the folder.
DialogueRun runIn(const std::string& folder, std::vector<std::string> answers) {
  for (std::string& answer : answers) {
    if (answer.find('@') != std::string::npos) answer.replace(answer.find('@'), 1, folder);
  }
  DialogueRun run{ScriptedConsole(answers), {}, folder, {}};
  run.record = runDialogue(run.console);
  run.file = testing::readFile(folder + "/out.led");
  return run;
}

DialogueRun runWith(std::vector<std::string> answers) {
  return runIn(testing::makeScratchFolder(), std::move(answers));
}

/// The answers up to the file name: defaults, 5 stations, a symmetrical 4-digit section, bypass,
/// no preview.
std::vector<std::string> symmetricalSectionThen(std::vector<std::string> rest) {
  std::vector<std::string> answers = {"", "", "", "5", "0", "0", "12", "y", "n"};
  answers.insert(answers.end(), rest.begin(), rest.end());
  return answers;
}

const std::string kLedStart = " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = 12.0\r\n";

TEST(Dialogue, TitleStandsAtRowTwoInBlackOnLightGreyAboveTheWindow) {
  DialogueRun run = runWith(symmetricalSectionThen({"@/out.led", ""}));
  const ScriptedConsole::Entry* title = run.console.find("THE KESTREL");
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
  DialogueRun run = runWith(symmetricalSectionThen({"@/out.led", ""}));
  EXPECT_EQ(run.record.failure, "");
  EXPECT_EQ(run.record.family, 1.0f);
  EXPECT_EQ(run.record.limits.computationalPoints, 100.0f);
  EXPECT_EQ(run.record.limits.airfoilPointLimit, 400.0f);
  // Full cosine spacing, kept as computed: no redistribution ran.
  EXPECT_EQ(run.record.section.surfaces.upperX, fullCosineStations(5));
  EXPECT_EQ(run.console.transcript().find("Points Between Given Points"), std::string::npos);
  EXPECT_EQ(run.record.section.sectionTitle, "NACA  12 AIRFOIL");
  EXPECT_EQ(run.record.fileName, run.folder + "/out.led");
  EXPECT_EQ(run.file.substr(0, kLedStart.size()), kLedStart);
  EXPECT_EQ(run.console.answersLeft(), 0u);
}

TEST(Dialogue, ViewAndConnectAnswers) {
  struct Case {
    const char* view;
    const char* connect;  // nullptr: the connect question is not asked
    bool shown;
    bool connectPoints;
  } cases[] = {
      {"N", nullptr, false, false}, {"n", nullptr, false, false}, {"", "", true, false},
      {"no", "n", true, false},     {"Y", "N", true, false},      {"y", "no", true, true},
      {"", "Y", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + "/" + (c.connect ? c.connect : "-"));
    std::vector<std::string> answers = {"", "", "", "5", "0", "0", "12", "y", c.view};
    if (c.connect) answers.push_back(c.connect);
    answers.insert(answers.end(), {"@/out.led", ""});
    DialogueRun run = runWith(answers);
    EXPECT_EQ(run.record.failure, "");
    EXPECT_EQ(run.record.connectPoints, c.connectPoints);
    EXPECT_EQ(run.console.picturesShown(), c.shown ? 1 : 0);
    EXPECT_EQ(run.console.answersLeft(), 0u);
    const ScriptedConsole::Entry* view = run.console.find("View The Airfoil");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->row, 12);
    EXPECT_EQ(view->column, 18);
  }
}

TEST(Dialogue, FamilyAboveEightGoesBackToTheResetQuestion) {
  DialogueRun run = runWith({"", "9", "", "5", "", "", "", "5", "0", "0", "12", "y", "n",
                             "@/out.led", ""});
  EXPECT_EQ(run.record.failure, "");
  const std::string& text = run.console.transcript();
  const std::size_t first = text.find("Reset Constants");
  EXPECT_NE(text.find("Reset Constants", first + 1), std::string::npos);
  EXPECT_EQ(run.record.family, 1.0f);
  EXPECT_EQ(run.file.substr(0, kLedStart.size()), kLedStart);
  EXPECT_EQ(run.console.answersLeft(), 0u);
}

TEST(Dialogue, ResetOnlyForAnExactYAndTheLimitsDialogue) {
  // "yes" keeps the limits and goes straight to the family menu.
  DialogueRun yes = runWith({"yes", "", "", "5", "0", "0", "12", "y", "n", "@/out.led", ""});
  EXPECT_EQ(yes.console.transcript().find("Input Point Limits"), std::string::npos);
  EXPECT_EQ(yes.console.answersLeft(), 0u);

  // 5 and -1 ask the choice again without an empty line; 1 then 50 changes the points.
  DialogueRun changed = runWith({"Y", "5", "-1", "1", "50", "0", "", "", "5", "2", "4", "12",
                                 "y", "n", "@/out.led", ""});
  EXPECT_EQ(changed.record.failure, "");
  EXPECT_EQ(changed.record.limits.computationalPoints, 50.0f);
  EXPECT_EQ(changed.record.limits.airfoilPointLimit, 400.0f);
  // The cambered section is computed at the 50 computational stations, which the bypass keeps.
  EXPECT_EQ(changed.record.section.pointCount(), 50u);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    DialogueRun run = runWith(c.answers);
    EXPECT_EQ(run.record.failure, "");
    EXPECT_EQ(run.console.answersLeft(), 0u);
    EXPECT_EQ(run.record.section.designation, c.designation);
    const std::string refusal = " *** NO SECTION CAN BE COMPUTED FOR THESE DIGITS ***\n";
    EXPECT_NE(run.console.transcript().find(refusal), std::string::npos);
    EXPECT_EQ(run.file.find("Inf"), std::string::npos);
    EXPECT_EQ(run.file.find("NaN"), std::string::npos);
    // The section after a refused one is redistributed to the 21 output stations.
    EXPECT_EQ(run.record.section.pointCount(), 21u);
  }
}

// A spacing answer that selects none of the six spacings is refused and asked again; 0 means
// the default, full cosine.
TEST(Dialogue, ASpacingThatSelectsNoneIsAskedAgain) {
  const std::string prompt = " Your Choice [4]? ";
  const std::string refusal = " *** THE SPACING MUST BE ONE OF THE NUMBERS 1 TO 6 ***\n";
  struct Case {
    const char* answer;
    bool refused;
    float spacing;
  } cases[] = {{"7", true, 4}, {"4.5", true, 4}, {"-1", true, 4}, {"0", false, 4},
               {"1", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::vector<std::string> answers = {"", "", c.answer};
    if (c.refused) answers.push_back("");
    for (const char* rest : {"5", "0", "0", "12", "y", "n", "@/out.led", ""}) {
      answers.push_back(rest);
    }
    DialogueRun run = runWith(answers);
    EXPECT_EQ(run.record.failure, "");
    EXPECT_EQ(run.console.answersLeft(), 0u);
    // A symmetrical section kept as computed stands at the spacing's own stations.
    EXPECT_EQ(run.record.section.surfaces.upperX, spacingForNumber(c.spacing)->distribution(5));
    const bool askedAgain = run.console.transcript().find(prompt + c.answer + "\n" + refusal +
                                                          prompt + "\n") != std::string::npos;
    EXPECT_EQ(askedAgain, c.refused);
    EXPECT_EQ(run.console.transcript().find(refusal) != std::string::npos, c.refused);
    EXPECT_EQ(run.file.substr(0, kLedStart.size()), kLedStart);
  }
}

// A format answer that selects none of the seven writers is refused and asked again; 0 means
// the default, LED.
TEST(Dialogue, AFormatThatSelectsNoWriterIsAskedAgain) {
  const std::string prompt = "                             Your Choice [1]? ";
  const std::string refusal = " *** THE FORMAT MUST BE ONE OF THE NUMBERS 1 TO 7 ***\n";
  struct Case {
    const char* answer;
    bool refused;
  } cases[] = {{"8", true}, {"-2", true}, {"7.6", true}, {"0", false}, {"1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::vector<std::string> rest = {"@/out.led", c.answer};
    if (c.refused) rest.push_back("");
    DialogueRun run = runWith(symmetricalSectionThen(rest));
    EXPECT_EQ(run.record.failure, "");
    EXPECT_EQ(run.console.answersLeft(), 0u);
    const bool askedAgain = run.console.transcript().find(prompt + c.answer + "\n" + refusal +
                                                          prompt + "\n") != std::string::npos;
    EXPECT_EQ(askedAgain, c.refused);
    EXPECT_EQ(run.console.transcript().find(refusal) != std::string::npos, c.refused);
    EXPECT_EQ(run.file.substr(0, kLedStart.size()), kLedStart);
  }
}

// A script name without the SCR extension is refused without touching the file it names, and
// the script goes to the second name; when both names are the same, the script is written.
TEST(Dialogue, ARefusedScriptNameKeepsItsFileAndTheScriptGoesToTheSecondName) {
  struct Case {
    const char* first;
    const char* second;  // nullptr: the first name is accepted
  } cases[] = {{"wing.txt", "wing.scr"}, {"wing.txt", "wing.txt"}, {"WING.SCR", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const std::string folder = testing::makeScratchFolder();
    ASSERT_EQ(writeOutputFile(folder + "/" + c.first, "old contents\r\n"), "");
    std::vector<std::string> rest = {std::string("@/") + c.first, "7"};
    if (c.second) rest.push_back(std::string("@/") + c.second);
    DialogueRun run = runIn(folder, symmetricalSectionThen(rest));
    EXPECT_EQ(run.record.failure, "");
    EXPECT_EQ(run.console.answersLeft(), 0u);
    const std::string scriptName = folder + "/" + (c.second ? c.second : c.first);
    EXPECT_EQ(run.record.fileName, scriptName);
    const std::string script = testing::readFile(scriptName);
    EXPECT_EQ(script.substr(0, 22), "LIMITS OFF\r\nPOINT 0,0\r");
    EXPECT_EQ(script, writeAutocadScript(run.record.section, {}));
    if (c.second && std::string(c.first) != c.second) {
      EXPECT_EQ(testing::readFile(folder + "/" + c.first), "old contents\r\n");
    }
  }
}

}  // namespace
}  // namespace kestrel
