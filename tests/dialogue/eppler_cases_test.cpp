/*
 * Runs the questionnaire that writes an Eppler case file against scripted answers and compares the
 * resulting cards and the console text. A test hands its answers to composeCases, which feeds them
 * to askEpplerCases through a ScriptedConsole and returns what came out. The answers are taken
 * strictly in order, so a question that is added, dropped or moved shifts every later answer to
 * the wrong prompt. Most tests therefore also check that no answer is left over.
 */
#include "dialogue/eppler_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/scripted_console.h"

namespace kestrel {
namespace {

// Outcome of one dialogue, copied out because the console that produced it dies with composeCases.
struct CasesRun {
  std::string cards;
  std::string transcript;
  std::size_t answersLeft;
};

// The console is read only after askEpplerCases has returned, so the transcript and the count of
// unused answers describe the finished dialogue.
CasesRun composeCases(const std::vector<std::string>& answers) {
  ScriptedConsole console(answers);
  std::string cards = askEpplerCases(console);
  return {std::move(cards), console.transcript(), console.answersLeft()};
}

/// Answers after the angles that take every default: moment printout, chord line, Cp, no
/// plot, one combination at Re = 1 000 000 with natural transition, CD-CL plot, no flap.
std::vector<std::string> withDefaults(std::vector<std::string> start) {
  // Ten answers in the order of the questions: moment printout, angle reference, output choice,
  // plot, number of combinations, summary or history, Reynolds number, transition type, CD-CL
  // plot, flap. The Reynolds number is the only one typed out.
  for (const char* answer : {"", "", "", "", "", "", "1000000", "", "", ""}) {
    start.push_back(answer);
  }
  return start;
}

// What the answers of withDefaults leave behind the ALFA card. The Reynolds number is written in
// thousands, so 1000000 becomes 1000, and cards end in CR LF.
const std::string kDefaultTail = "RE  11     3    1000\r\nCDCL\r\nENDE\r\n";

// In the ALFA word the second digit is 1 with moment printout and 2 without. The third is 3 for
// chord line and Cp, 2 for zero-lift line and Cp, 1 for chord line and v/V, and 0 for zero-lift
// line and v/V.
TEST(EpplerCases, CardsOfTheDialogues) {
  // An empty Mach number and the count come before the angles. The card head takes 10 columns and
  // each angle 5, so 14 angles fill exactly 10 + 14 * 5 = 80 columns.
  std::vector<std::string> fourteen = {"", "14"};
  for (int i = 1; i <= 14; ++i) fourteen.push_back(std::to_string(i));
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    // Numbers are scaled and floored: Mach by 1000, angles by 100. Float 0.7 lies just under 0.7
    // and so gives 699, and 2.3 gives 229, while 4.5 is exact and gives 450. The flap card carries
    // the chord behind the hinge, so x = 0.75 gives 2500.
    std::string cards;
  } cases[] = {
      // Answers: Mach, angle count, the angles, moment printout, angle reference, output
      // choice, plot, the "RE" card's answers, CD-CL plot, flap [, hinge x, hinge y, angle].
      {"Mach 0.5", {"0.5", ""}, "MACH        500\r\nENDE\r\n"},
      {"Mach 0.7 is floored from the typed float", {"0.7", ""}, "MACH        699\r\nENDE\r\n"},
      {"Mach 0 writes no card", {"0", ""}, "ENDE\r\n"},
      {"a Mach number below 0.001 writes no card", {"0.0009", ""}, "ENDE\r\n"},
      {"an empty angle count ends the file", {"", ""}, "ENDE\r\n"},
      {"a count below 1 ends the file", {"", "0.5"}, "ENDE\r\n"},
      {"two angles 0 and 4 with defaults: 20 columns", withDefaults({"", "2", "0", "4"}),
       "ALFA113  2    0  400\r\n" + kDefaultTail},
      {"angle -2", withDefaults({"", "1", "-2"}), "ALFA113  1 -200\r\n" + kDefaultTail},
      {"angles 2.3 and 4.5 are floored", withDefaults({"", "2", "2.3", "4.5"}),
       "ALFA113  2  229  450\r\n" + kDefaultTail},
      {"14 angles: 80 columns", withDefaults(fourteen),
       "ALFA113 14  100  200  300  400  500  600  700  800  900 1000 1100 1200 1300 1400\r\n" +
           kDefaultTail},
      {"no moment printout", {"", "1", "1", "n", "", "", "", "", "", "1E6", "", "", ""},
       "ALFA213  1  100\r\n" + kDefaultTail},
      {"moment answer yes counts as printout",
       {"", "1", "1", "no", "", "", "", "", "", "1E6", "", "", ""},
       "ALFA113  1  100\r\n" + kDefaultTail},
      {"zero-lift line and Cp", {"", "1", "1", "", "2", "2", "", "", "", "1E6", "", "", ""},
       "ALFA112  1  100\r\n" + kDefaultTail},
      {"chord line and v/V", {"", "1", "1", "", "1", "1", "", "", "", "1E6", "", "", ""},
       "ALFA111  1  100\r\n" + kDefaultTail},
      {"zero-lift line and v/V", {"", "1", "1", "", "2", "1", "", "", "", "1E6", "", "", ""},
       "ALFA110  1  100\r\n" + kDefaultTail},
      {"options out of range: chord line and Cp",
       {"", "1", "1", "", "3", "7", "", "", "", "1E6", "", "", ""},
       "ALFA113  1  100\r\n" + kDefaultTail},
      {"Cp plot answered y", {"", "1", "1", "", "", "", "y", "", "", "1E6", "", "", ""},
       "ALFA113  1  100\r\nDIAG  2\r\n" + kDefaultTail},
      {"velocity plot answered Y", {"", "1", "1", "", "", "1", "Y", "", "", "1E6", "", "", ""},
       "ALFA111  1  100\r\nDIAG  1\r\n" + kDefaultTail},
      {"plot answered yes means no plot",
       {"", "1", "1", "", "", "", "yes", "", "", "1E6", "", "", ""},
       "ALFA113  1  100\r\n" + kDefaultTail},
      {"no CD-CL plot", {"", "1", "1", "", "", "", "", "", "", "1E6", "", "N", ""},
       "ALFA113  1  100\r\nRE  11     3    1000\r\nENDE\r\n"},
      {"flap at 0.75, 0, 10 degrees",
       {"", "1", "1", "", "", "", "", "", "", "1E6", "", "", "y", "0.75", "0", "10"},
       "ALFA113  1  100\r\nRE  11     3    1000\r\nCDCL\r\nFLAP       2500 0  400 1000\r\nENDE\r\n"},
      {"flap deflected -5 degrees",
       {"", "1", "1", "", "", "", "", "", "", "1E6", "", "", "Y", "0.75", "0", "-5"},
       "ALFA113  1  100\r\nRE  11     3    1000\r\nCDCL\r\nFLAP       2500 0  400-500\r\nENDE\r\n"},
      {"flap pieces are cut to five characters",
       {"", "1", "1", "", "", "", "", "", "", "1E6", "", "", "Y", "-0.5", "0.012", "2.5"},
       "ALFA113  1  100\r\nRE  11     3    1000\r\nCDCL\r\nFLAP       1500 120  400 250\r\n"
       "ENDE\r\n"},
      {"everything together",
       {"0.3", "2", "-4", "8", "", "", "1", "y", "", "", "2E6", "1", "n", "y", "0.7", "0", "15"},
       "MACH        300\r\nALFA111  2 -400  800\r\nDIAG  1\r\nRE  11     0    2000\r\n"
       "FLAP       3000 0  400 1500\r\nENDE\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CasesRun run = composeCases(c.answers);
    EXPECT_EQ(run.cards, c.cards);
    // An answer left over means that a question was not asked, which the cards alone might not
    // show.
    EXPECT_EQ(run.answersLeft, 0u);
  }
}

TEST(EpplerCases, TheDialogueInOrder) {
  // The count of 2 calls for exactly two angles, and the y near the end calls for the three hinge
  // and deflection answers after it.
  const CasesRun run =
      composeCases({"0.5", "2", "0", "4", "", "", "1", "y", "", "", "1E6", "", "", "y", "0.75",
                    "0", "10"});
  // Compared as a prefix that stops after the combination count. The questions of the RE card that
  // follow are not compared in this test.
  const std::string head =
      "\n\n"
      " Enter Mach Number For This Case [0]? 0.5\n"
      "\n"
      " Enter Number Of Angles Of Attack To Be Entered (14 max)[1]? 2\n"
      "  Angle Of Attack # 1 ? 0\n"
      "  Angle Of Attack # 2 ? 4\n"
      "\n"
      " Is A Printout Of Moment Coefficient Required\n"
      "                For Each Angle Of Attack (Y/N)[Y]? \n"
      "\n"
      " Are The Angles Of Attack Relative To:\n"
      "  1) The Chord Line\n"
      "  2) The Zero-Lift Line\n"
      " Option (1/2)[1]? \n"
      "\n"
      " What Should Be Printed Out (And Plotted):\n"
      "  1) Velocity Ratios v/V\n"
      "  2) Pressure Coefficients Cp\n"
      " Option (1/2)[2]? 1\n"
      "\n"
      // The plot prompts stand without "? ".
      " Is A Plot Of The Velocity Distributions Required (Y/N)[N]y\n"
      "\n"
      " How Many Combinations Of Re And Transition Type Are Required (5 max)[1]? \n";
  EXPECT_EQ(run.transcript.substr(0, head.size()), head);
  const std::string tail =
      "\n"
      " Is A CD-CL Plot Required (Y/N)[Y]? \n"
      "\n"
      " Is A Flap Deflection Case Required (Y/N)[N]? y\n"
      "  Enter X/C Location Of Hinge? 0.75\n"
      "  Enter Y/C Location Of Hinge? 0\n"
      "  Enter Flap Deflection (deg, Negative Is Upwards)? 10\n";
  // Must stop the test: with a shorter transcript the unsigned subtraction below would wrap and
  // substr would throw.
  ASSERT_GE(run.transcript.size(), tail.size());
  EXPECT_EQ(run.transcript.substr(run.transcript.size() - tail.size()), tail);
}

// The default output choice is Cp, so the plot question names Cp instead of the velocities, and
// the typed Y follows the bracket directly.
TEST(EpplerCases, TheCpPlotPromptStandsWithoutAQuestionMark) {
  const CasesRun run = composeCases({"", "1", "1", "", "", "", "Y", "", "", "1E6", "", "", ""});
  EXPECT_NE(run.transcript.find(" Is A Plot Of The Cp Distributions Required (Y/N)[N]Y\n"),
            std::string::npos);
}

TEST(EpplerCases, AngleCountsTheCardCannotHoldAreAskedAgain) {
  // 15 is over the limit and 2.5 is not whole, so both are refused. 1 is then taken as the count
  // and 3 as the only angle, giving 300 on the card.
  const CasesRun run = composeCases(withDefaults({"", "15", "2.5", "1", "3"}));
  EXPECT_EQ(run.cards, "ALFA113  1  300\r\n" + kDefaultTail);
  EXPECT_EQ(run.answersLeft, 0u);
  const std::string prompt = " Enter Number Of Angles Of Attack To Be Entered (14 max)[1]? ";
  const std::string refusal =
      " *** THE NUMBER OF ANGLES MUST BE A WHOLE NUMBER FROM 1 TO 14 ***\n";
  // One joined search text proves the order as well: each refusal stands directly between a bad
  // answer and the repeated prompt, with nothing else asked in between.
  EXPECT_NE(run.transcript.find(prompt + "15\n" + refusal + prompt + "2.5\n" + refusal + prompt +
                                "1\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrel
