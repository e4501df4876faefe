/*
 * Checks the dialogue that builds the single RE card, which holds the Reynolds numbers and
 * transition types of an Eppler case. composeCard plays a list of answers through askReCard and
 * returns the card, the transcript and the number of unused answers. One table covers the card
 * layout and the coding of the answers. The other tests look at the transcript for help texts,
 * refusals and repeated questions, where the exact sequence of prompts matters.
 */
#include "dialogue/eppler_re_card.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/scripted_console.h"

namespace kestrel {
namespace {

/// The help text as the console shows it.
const std::string kHelp =
    "\n"
    " Available Transition Options\n"
    "  1) Transition At Laminar Separation\n"
    "  2) Fixed Transition\n"
    "  3) Natural Transtion\n"
    "  4) Transition With Roughness Factor\n"
    "\n"
    " Available Roughness Levels Are 0 To 6\n"
    "  0 = Clean Surface\n"
    "  2 = Dirty Surface\n"
    "  4 = Excessively Dirty Surface\n"
    "  6 = Severely Wavy Surface\n"
    "\n";

// Result of one run of askReCard, holding copies that outlive the scripted console.
struct CardRun {
  std::string card;
  std::string transcript;
  std::size_t answersLeft;
};

// The transcript and the count of remaining answers are taken after askReCard has returned, so
// they cover the whole dialogue.
CardRun composeCard(const std::vector<std::string>& answers) {
  ScriptedConsole console(answers);
  std::string card = askReCard(console);
  return {std::move(card), console.transcript(), console.answersLeft()};
}

/// Blanks up to column 60 after `card`.
std::string to60(const std::string& card) { return card + std::string(60 - card.size(), ' '); }

// The first combination ends at column 20 and each further one adds 10, so five reach column 60
// and six reach 70. Fixed-transition locations follow from column 61, or directly after a longer
// card, with 10 columns for each such combination.
TEST(ReCard, CardsOfTheDialogues) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    // Expected card without a line end. Laminar separation has code 0, the first fixed transition
    // 1, natural transition 3, and roughness 3 plus the floored level, so 2.9 gives 3 + 2 = 5.
    // Reynolds numbers lose their sign and are floored to thousands: -500000 gives 500 and 999
    // gives 0. Locations are scaled by 10000, and float 0.7, just under the decimal, gives 6999.
    std::string card;
  } cases[] = {
      // Answers: combinations, summary or history [, quantity], then per combination the
      // Reynolds number, the transition type and its extra answers.
      {"summary, natural transition by default: 20 columns",
       {"", "", "1000000", ""}, "RE  11     3    1000"},
      {"typed 0 combinations and 1 mean one", {"0", "1", "1000000", "3"}, "RE  11     3    1000"},
      {"history quantity 1", {"", "2", "1", "1000000", ""}, "RE  12     3    1000"},
      {"history quantity 2", {"", "2", "2", "1000000", ""}, "RE  13     3    1000"},
      {"history quantity 3", {"", "2", "3", "1000000", ""}, "RE  14     3    1000"},
      {"history quantity out of range means 1", {"", "2", "4", "1000000", ""},
       "RE  12     3    1000"},
      {"history quantity empty means 1", {"", "2", "", "1000000", ""}, "RE  12     3    1000"},
      {"laminar separation", {"", "", "3000000", "1"}, "RE  11     0    3000"},
      {"type out of range means natural", {"", "", "3000000", "7"}, "RE  11     3    3000"},
      {"a type followed by other text", {"", "", "3000000", "1 laminar"}, "RE  11     0    3000"},
      {"Reynolds number below 1000", {"", "", "999", ""}, "RE  11     3       0"},
      {"Reynolds number loses its sign", {"", "", "-500000", ""}, "RE  11     3     500"},
      {"Reynolds number of 100 million needs six columns", {"", "", "1E8", ""},
       "RE  11     3   100000"},
      {"one fixed-transition combination: 70 columns",
       {"", "", "500000", "2", "0.3", "0.5"}, to60("RE  11     1     500") + " 3000 5000"},
      {"two fixed-transition combinations in the order entered: 80 columns",
       {"2", "", "500000", "2", "0.3", "0.5", "1000000", "2", "0.25", "0.7"},
       to60("RE  11     1     500 2    1000") + " 3000 5000 2500 6999"},
      {"roughness 0 gives the natural-transition code",
       {"", "", "2000000", "4", "0"}, "RE  11     3    2000"},
      {"roughness 6 gives 9", {"", "", "2000000", "4", "6"}, "RE  11     9    2000"},
      {"empty roughness gives 3", {"", "", "2000000", "4", ""}, "RE  11     3    2000"},
      {"fractional roughness takes the floor", {"", "", "2000000", "4", "2.9"},
       "RE  11     5    2000"},
      {"five combinations: 60 columns",
       {"5", "", "100000", "1", "200000", "", "300000", "4", "2", "400000", "3", "5000000", "1"},
       "RE  11     0     100 3     200 5     300 3     400 0    5000"},
      {"six combinations are accepted and pass column 60",
       {"6", "", "1E5", "", "2E5", "", "3E5", "", "4E5", "", "5E5", "", "6E5", ""},
       "RE  11     3     100 3     200 3     300 3     400 3     500 3     600"},
      {"fixed locations follow a card longer than 60 columns",
       {"6", "", "1E5", "", "2E5", "", "3E5", "", "4E5", "", "5E5", "", "6E5", "2", "0.1", "0.2"},
       "RE  11     3     100 3     200 3     300 3     400 3     500 1     600 1000 2000"},
      {"a fractional type keeps the code of the combination before",
       {"2", "", "1E6", "1", "2E6", "2.5"}, "RE  11     0    1000 0    2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CardRun run = composeCard(c.answers);
    EXPECT_EQ(run.card, c.card);
    // Rows with extra questions, such as history quantity or roughness, would leave answers over
    // if one of those questions were skipped.
    EXPECT_EQ(run.answersLeft, 0u);
  }
}

TEST(ReCard, TheHelpIsShownOnceBeforeTheFirstCombinationAndOnEveryQuestionMark) {
  // The first ? answers the transition type and the second the roughness level. Level 1 then gives
  // the code 3 + 1 = 4.
  const CardRun run = composeCard({"", "", "1000000", "?", "4", "?", "1"});
  EXPECT_EQ(run.card, "RE  11     4    1000");
  // The whole transcript is compared, so the help must appear exactly three times: once unasked
  // and once for each ?. After each ? only the question it answered is repeated, not the Reynolds
  // number.
  EXPECT_EQ(run.transcript,
            "\n"
            " How Many Combinations Of Re And Transition Type Are Required (5 max)[1]? \n"
            "  Print Just A Summary Or The Entire Boundary Layer History (1/2)[1]? \n" +
                kHelp +
                " For Case # 1 \n"
                "  Enter Reynolds Number? 1000000\n"
                "  Enter Transition Type (1/2/3/4)[3]\n"
                "       (Enter ? To See Options Again)? ?\n" +
                kHelp +
                "  Enter Transition Type (1/2/3/4)[3]\n"
                "       (Enter ? To See Options Again)? 4\n"
                "  Enter Roughness Level (0-6, ? For Options)[0]? ?\n" +
                kHelp + "  Enter Roughness Level (0-6, ? For Options)[0]? 1\n");
}

// The list appears only after history is chosen with 2. The search text starts at that answer,
// which fixes the list's place between the choice and the quantity.
TEST(ReCard, HistoryOptionsAreListedBeforeTheQuantity) {
  const CardRun run = composeCard({"", "2", "3", "1000000", ""});
  EXPECT_NE(run.transcript.find("(1/2)[1]? 2\n"
                                " At Each Step In The Boundary Layer Print:\n"
                                "  1) Momentum Thickness\n"
                                "  2) Reynolds Number Based Upon Momentum Thickness\n"
                                "  3) Displacement Thickness\n"
                                " Option (1/2/3)[1]? 3\n"),
            std::string::npos);
}

// Two pairs of locations take columns 61 to 80, so a third pair would run past column 80 of the
// card.
TEST(ReCard, AThirdFixedTransitionCombinationIsRefusedAndTheTypeAskedAgain) {
  const CardRun run = composeCard({"3", "", "1E6", "2", "0.3", "0.5", "2E6", "2", "0.4", "0.6",
                                   "3E6", "2", "3"});
  // The second fixed-transition combination has code 2 where the first has 1. The third, refused
  // as fixed and then answered 3, is natural. The three combinations end at column 40, and the
  // blanks up to 60 put the locations in their place.
  EXPECT_EQ(run.card, to60("RE  11     1    1000 2    2000 3    3000") + " 3000 5000 4000 6000");
  EXPECT_EQ(run.answersLeft, 0u);
  // Only the type is asked again after the refusal; the Reynolds number 3E6 already typed is kept.
  EXPECT_NE(run.transcript.find(" For Case # 3 \n"
                                "  Enter Reynolds Number? 3E6\n"
                                "  Enter Transition Type (1/2/3/4)[3]\n"
                                "       (Enter ? To See Options Again)? 2\n"
                                "  ONLY TWO FIXED TRANSITION CASES ALLOWED\n"
                                "  Enter Transition Type (1/2/3/4)[3]\n"
                                "       (Enter ? To See Options Again)? 3\n"),
            std::string::npos);
}

// The upper surface is asked first, which is also the order on the card: 0.3 and 0.5 become 3000
// and 5000.
TEST(ReCard, FixedTransitionLocationsAreAskedForBothSurfaces) {
  const CardRun run = composeCard({"", "", "500000", "2", "0.3", "0.5"});
  EXPECT_NE(run.transcript.find("? 2\n"
                                "  Enter X/C Location of Transition On Upper Surface? 0.3\n"
                                "  Enter X/C Location of Transition On Lower Surface? 0.5\n"),
            std::string::npos);
}

TEST(ReCard, RoughnessLevelsOutsideZeroToSixAreAskedAgain) {
  // Level 7 would write the code digit 1 (fixed transition), level -1 the code 2.
  const CardRun run = composeCard({"", "", "2000000", "4", "7", "-1", "1E99", "6.5"});
  EXPECT_EQ(run.card, "RE  11     9    2000");
  EXPECT_EQ(run.answersLeft, 0u);
  const std::string refusal = " *** THE ROUGHNESS LEVEL MUST BE FROM 0 TO 6 ***\n";
  const std::string prompt = "  Enter Roughness Level (0-6, ? For Options)[0]? ";
  // Each refusal is followed at once by the same prompt, so a bad level restarts neither the type
  // question nor the combination.
  EXPECT_NE(run.transcript.find(prompt + "7\n" + refusal + prompt + "-1\n" + refusal + prompt +
                                "1E99\n" + refusal + prompt + "6.5\n"),
            std::string::npos);
}

// Pins down the text by itself, so that a changed line shows up here apart from the dialogue. The
// console has no answers because the help only prints. The empty lines at both ends count towards
// the thirteen.
TEST(TransitionHelp, ThirteenLines) {
  ScriptedConsole console;
  showTransitionHelp(console);
  EXPECT_EQ(console.transcript(), kHelp);
}

}  // namespace
}  // namespace kestrel
