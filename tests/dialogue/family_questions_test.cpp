/*
 * Tests the questions asked for each airfoil family and what becomes of the digits typed in reply.
 * ask looks up a family's dialogue row, runs askDigits on a scripted console and returns the
 * digits with the transcript and the number of unused answers. The digits then go to the family's
 * table row, which turns them into the designation text, the choice of stations and the thickness
 * ratio. The remaining tests cover digits that are refused and asked again, digits that are
 * accepted with a message, and questions that depend on earlier answers.
 */
#include "dialogue/family_questions.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "dialogue/family_table.h"
#include "engine/stages.h"
#include "stations/distributions.h"

namespace kestrel {
namespace {

/// How many times `needle` stands in `text`.
int countOf(const std::string& text, const std::string& needle) {
  // Matches do not overlap, since the search resumes behind each one. The needle must not be
  // empty, or the search would stay at the same place and the loop would not end.
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

// Dereferences the lookup result unchecked, so the number must belong to a family in the table.
// The tests here use 1 to 8.
const FamilyRow& family(float number) {
  return *familyForNumber(number);
}

// The digits as the dialogue left them, together with copies of the console's state at the end.
struct Asked {
  DesignationDigits digits;
  std::string transcript;
  std::size_t answersLeft;
};

// The digits are taken first, because the transcript and the remaining answers are complete only
// once askDigits has returned.
Asked ask(float number, std::vector<std::string> answers) {
  ScriptedConsole console(std::move(answers));
  const DesignationDigits digits = familyDialogueRowOf(family(number)).askDigits(console);
  return {digits, console.transcript(), console.answersLeft()};
}

// Has no line end, so that a test can count the bare message and also search for it as a complete
// line.
const char* const kThirdDigitMessage = "  THIRD DIGIT OUT OF RANGE, ASSUMING NEAREST VALID VALUE";
// Starts with the end of the thickness prompt and its answer 12, so a match also proves that the
// warning comes right after the last digit. A test using it must therefore type 12 as the
// thickness.
const char* const kOutsideFormsWarning =
    "? 12\n  YOU HAVE ASKED FOR A 6 SERIES AIRFOIL OUTSIDE THE THICKNESS\n"
    "   FORM DATABASE.  RESULTS WILL NOT NECESSARILY BE VALID\n\n\n";

// Each family's questions, the designation text of the digits, the thickness ratio its law
// computes for and the stations it is computed at.
TEST(FamilyQuestions, DigitsDesignationThicknessRatioAndLawStationsOfEveryFamily) {
  // One row for each set of digits. A designation is added up rather than strung together: 2, 3,
  // 0, 12 gives 20000 + 3000 + 0 + 12 = 23012, and -1, 0, 12 gives -1000 + 12 = -988.
  struct Case {
    float family;
    // The number of answers differs by family: three for the 4-digit and 16-series, five or six
    // for the modified ones, one for biconvex. A digit may be larger than 9 and then carries over:
    // 16, 10, 12 gives 16000 + 1000 + 12 = 17012.
    std::vector<std::string> answers;
    const char* designation;
    // The last two digits divided by 100, so 12 gives 0.12, except for biconvex, where the ratio
    // is typed directly. An appended number does not change it.
    float thicknessRatio;
    // Cambered sections of families 1 to 5 use the computational stations and uncambered ones the
    // output stations. The 6 and 6A series use their table with or without camber, and biconvex
    // uses the output stations.
    LawStations stations;
    const char* transcript;  // nullptr: the family's questions stand in an earlier row
  } cases[] = {
      // The digits read as one number: a blank before it, leading zeros lost.
      {1,
       {"2", "4", "12"},
       " 2412",
       0.12f,
       LawStations::Computational,
       " You Have Chosen To Create A NACA 4 Digit Airfoil\n\n"
       " Enter The First Digit Of The 4 Digit Designation? 2\n"
       " Enter The Second Digit Of The 4 Digit Designation? 4\n"
       " Enter The Last Two Digits Of The 4 Digit Designation? 12\n\n"},
      {1, {"0", "0", "12"}, " 12", 0.12f, LawStations::Output, nullptr},
      {1, {"-1", "0", "12"}, "-988", 0.12f, LawStations::Computational, nullptr},
      {2,
       {"2", "3", "0", "12"},
       " 23012",
       0.12f,
       LawStations::Computational,
       " You Have Chosen To Create A NACA 5 Digit Airfoil\n\n"
       " Enter The First Digit Of The 5 Digit Designation? 2\n"
       " Enter The Second Digit Of The 5 Digit Designation? 3\n"
       " Enter The Third Digit Of The 5 Digit Designation? 0\n"
       " Enter The Last Two Digits Of The 5 Digit Designation? 12\n\n"},
      // Without camber a second digit of 0 needs no mean line and is taken as typed.
      {2,
       {"0", "0", "0", "9"},
       " 9",
       0.09f,
       LawStations::Output,
       " You Have Chosen To Create A NACA 5 Digit Airfoil\n\n"
       " Enter The First Digit Of The 5 Digit Designation? 0\n"
       " Enter The Second Digit Of The 5 Digit Designation? 0\n"
       " Enter The Third Digit Of The 5 Digit Designation? 0\n"
       " Enter The Last Two Digits Of The 5 Digit Designation? 9\n\n"},
      // Modified sections: the appended number after a minus sign, with its own blank.
      {3,
       {"0", "0", "12", "6", "3"},
       " 12- 63",
       0.12f,
       LawStations::Output,
       " You Have Chosen To Create A NACA Modified 4 Digit Airfoil\n\n"
       " Enter The First Digit Of The 4 Digit Designation? 0\n"
       " Enter The Second Digit Of The 4 Digit Designation? 0\n"
       " Enter The Last Two Digits Of The 4 Digit Designation? 12\n"
       " Enter The First Digit Of The Appended Number? 6\n"
       " Enter The Second Digit Of The Appended Number? 3\n\n"},
      {3, {"2", "4", "12", "4", "5"}, " 2412- 45", 0.12f, LawStations::Computational, nullptr},
      {3, {"2", "4", "0", "6", "3"}, " 2400- 63", 0.0f, LawStations::Computational, nullptr},
      {4,
       {"2", "3", "0", "12", "6", "3"},
       " 23012- 63",
       0.12f,
       LawStations::Computational,
       " You Have Chosen To Create A NACA Modified 5 Digit Airfoil\n\n"
       " Enter The First Digit Of The 5 Digit Designation? 2\n"
       " Enter The Second Digit Of The 5 Digit Designation? 3\n"
       " Enter The Third Digit Of The 5 Digit Designation? 0\n"
       " Enter The Last Two Digits Of The 5 Digit Designation? 12\n"
       " Enter The First Digit Of The Appended Number? 6\n"
       " Enter The Second Digit Of The Appended Number? 3\n\n"},
      {4, {"0", "0", "0", "12", "6", "3"}, " 12- 63", 0.12f, LawStations::Output, nullptr},
      // 16-series: no minus sign between the series and the rest.
      {5,
       {"16", "2", "12"},
       " 16212",
       0.12f,
       LawStations::Computational,
       " You Have Chosen To Create A NACA 16 Series Airfoil\n\n"
       " Enter The First Two Digits Of The Designation? 16\n"
       " Enter The Third Digit Of The Designation? 2\n"
       " Enter The Last Two Digits Of The Designation? 12\n\n"},
      {5, {"16", "0", "9"}, " 16009", 0.09f, LawStations::Output, nullptr},
      {5, {"16", "10", "12"}, " 17012", 0.12f, LawStations::Computational, nullptr},
      // The tabulated series: the mean line is asked only for a cambered 6-series section.
      {6,
       {"6", "5", "2", "12", ""},
       " 65- 212",
       0.12f,
       LawStations::Table,
       " You Have Chosen To Create A NACA 6 Series Airfoil\n\n"
       " Enter The First Digit Of The 6 Series Designation? 6\n"
       " Enter The Second Digit Of The 6 Series Designation? 5\n"
       " Enter The Third Digit Of The 6 Series Designation? 2\n"
       " Enter The Last Two Digits Of The 6 Series Designation? 12\n"
       " Enter Value Of a For Camberline (0-1)[1]? \n\n"},
      {6,
       {"6", "3", "0", "18"},
       " 63- 18",
       0.18f,
       LawStations::Table,
       " You Have Chosen To Create A NACA 6 Series Airfoil\n\n"
       " Enter The First Digit Of The 6 Series Designation? 6\n"
       " Enter The Second Digit Of The 6 Series Designation? 3\n"
       " Enter The Third Digit Of The 6 Series Designation? 0\n"
       " Enter The Last Two Digits Of The 6 Series Designation? 18\n\n"},
      {7,
       {"6", "4", "2", "10"},
       " 64A 210",
       0.1f,
       LawStations::Table,
       " You Have Chosen To Create A NACA 6A Series Airfoil\n\n"
       " Enter The First Digit Of The 6A Series Designation? 6\n"
       " Enter The Second Digit Of The 6A Series Designation? 4\n"
       " Enter The Third Digit Of The 6A Series Designation? 2\n"
       " Enter The Last Two Digits Of The 6A Series Designation? 10\n\n"},
      {7, {"6", "5", "0", "12"}, " 65A 12", 0.12f, LawStations::Table, nullptr},
      // Biconvex: the ratio is typed as a fraction of the chord.
      {8,
       {"0.1"},
       "BICONVEX",
       0.1f,
       LawStations::Output,
       " You Have Chosen To Create A Biconvex Airfoil\n\n"
       " Enter The Desired Thickness To Chord Ratio? 0.1\n\n"},
      {8, {"0.06"}, "BICONVEX", 0.06f, LawStations::Output, nullptr},
  };
  // One set serves all rows. It must outlive the spans taken from it in the loop, because they
  // point into its vectors.
  const StationSet stations = withComputationalStations(fullCosineStations(21), 100);
  const std::vector<float>& computational = stations.computational;
  const std::vector<float>& output = stations.output;
  for (const Case& c : cases) {
    // The rows have no name of their own, so family number and expected designation identify a
    // failing one.
    SCOPED_TRACE(::testing::Message() << c.family << ":" << c.designation);
    const FamilyRow& row = family(c.family);
    const Asked asked = ask(c.family, c.answers);
    EXPECT_EQ(asked.answersLeft, 0u);
    if (c.transcript != nullptr) {
      EXPECT_EQ(asked.transcript, c.transcript);
    }
    EXPECT_EQ(row.designation(asked.digits), c.designation);
    EXPECT_EQ(row.lawStations(asked.digits), c.stations);
    // Picks the actual stations for the choice checked just above, here in the chord frame.
    const std::span<const float> at = lawStationsOf(row, asked.digits, stations, Frame::Chord);
    // Compares addresses, not values: the span must view the set's own vector, and an equal copy
    // would fail. In this frame the Table choice ends up at the output stations too, like Output
    // itself.
    EXPECT_EQ(at.data(),
              c.stations == LawStations::Computational ? computational.data() : output.data());
    // Compared exactly, without a tolerance, so the ratio must come out as the very float written
    // in the row.
    EXPECT_EQ(row.law(asked.digits, at).thicknessRatio, c.thicknessRatio);
  }
}

TEST(FamilyQuestions, FiveDigitSecondDigitWithoutAMeanLineIsAskedAgain) {
  // 9 lies above 8.45 and 0 is not above 0, so both are refused while the first digit is 2. The 3
  // is accepted, and the remaining answers fall to the third digit and the thickness.
  const Asked asked = ask(2, {"2", "9", "0", "3", "0", "12"});
  EXPECT_EQ(countOf(asked.transcript,
                    "  SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 AND UP TO 8.45\n"),
            2);
  // Two refusals plus the accepted answer make three prompts, so only this question is repeated.
  EXPECT_EQ(countOf(asked.transcript, " Enter The Second Digit Of The 5 Digit Designation? "), 3);
  EXPECT_EQ(asked.answersLeft, 0u);
  EXPECT_EQ(asked.digits.digitP, 3.0f);
  EXPECT_EQ(family(2).designation(asked.digits), " 23012");
}

// Values from 0 to 1 pass silently, including 0.5. Others are reported but not asked again, unlike
// the second digit.
TEST(FamilyQuestions, ThirdDigitOutOfRangeIsReportedAfterTheQuestions) {
  struct Case {
    float family;
    const char* third;
    bool message;
    // Built from the digit as typed, even when it is out of range: with -1 the sum is 23000 - 100
    // + 12 = 22912, and with 0.5 it is 23000 + 50 + 12 = 23062.
    const char* designation;
  } cases[] = {
      {2, "0", false, " 23012"},    {2, "1", false, " 23112"},     {2, "2", true, " 23212"},
      {2, "-1", true, " 22912"},    {2, "0.5", false, " 23062"},   {4, "1", false, " 23112- 63"},
      {4, "2", true, " 23212- 63"}, {4, "-1", true, " 22912- 63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.family << ":" << c.third);
    std::vector<std::string> answers = {"2", "3", c.third, "12"};
    // The end of the transcript's last question, after which the message is expected. For the
    // plain 5-digit family that is the thickness.
    std::string lastAnswer = "12";
    // The modified family asks two more digits, so its message must wait until the appended number
    // is complete. The longer text is used because a bare 3 would also match the second digit's
    // answer.
    if (c.family == 4) {
      answers.insert(answers.end(), {"6", "3"});
      lastAnswer = "Appended Number? 3";
    }
    const Asked asked = ask(c.family, answers);
    // The digit is kept as typed; the law takes the nearest line.
    EXPECT_EQ(asked.digits.digitQ, std::stof(c.third));
    // Counts the message anywhere in the transcript. With the check of its position below, this
    // rules out a second copy printed elsewhere, such as right after the third digit.
    EXPECT_EQ(countOf(asked.transcript, kThirdDigitMessage), c.message ? 1 : 0);
    // After the empty line that ends the questions.
    EXPECT_EQ(countOf(asked.transcript, lastAnswer + "\n\n" + kThirdDigitMessage + "\n"),
              c.message ? 1 : 0);
    EXPECT_EQ(family(c.family).designation(asked.digits), c.designation);
  }
}

TEST(FamilyQuestions, ModifiedFiveDigitUnusableDigitsAreAskedAgain) {
  // The 0 is refused as second digit and replaced by 3, and the 10 is refused as second appended
  // digit and replaced by 4. The other answers are 2, 1, 12 and 6.
  const Asked asked = ask(4, {"2", "0", "3", "1", "12", "6", "10", "4"});
  // Only the start of each message is searched, so this test does not depend on the limits named
  // in the rest of the line.
  EXPECT_EQ(countOf(asked.transcript, "  SECOND DIGIT OUT OF RANGE"), 1);
  EXPECT_EQ(countOf(asked.transcript, "  APPENDED SECOND DIGIT OUT OF RANGE"), 1);
  EXPECT_EQ(asked.answersLeft, 0u);
  EXPECT_EQ(asked.digits.digitP, 3.0f);
  EXPECT_EQ(asked.digits.digitT, 4.0f);
  EXPECT_EQ(family(4).designation(asked.digits), " 23112- 64");
}

TEST(FamilyQuestions, ModifiedFourDigitThicknessPositionOutsideTheChordIsAskedAgain) {
  // 0, 10 and -1 are refused in turn and 3 is accepted. Both limits are exclusive, as 0 and 10
  // themselves are turned away.
  const Asked asked = ask(3, {"0", "0", "12", "6", "0", "10", "-1", "3"});
  EXPECT_EQ(countOf(asked.transcript,
                    "  APPENDED SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 AND BELOW 10\n"),
            3);
  EXPECT_EQ(asked.answersLeft, 0u);
  EXPECT_EQ(asked.digits.digitT, 3.0f);
}

TEST(FamilyQuestions, BiconvexZeroRatioIsAskedAgain) {
  // The empty answer is refused with the same message as a typed 0, so this question has no
  // default to fall back on.
  const Asked asked = ask(8, {"0", "", "0.06"});
  EXPECT_EQ(
      countOf(asked.transcript,
              "  THICKNESS RATIO MUST NOT BE 0, ENTER A FRACTION OF THE CHORD SUCH AS 0.06\n"),
      2);
  EXPECT_EQ(asked.answersLeft, 0u);
  EXPECT_EQ(asked.digits.digitsTC, 0.06f);
}

// These digits could be read and written on a designation, but the thickness law or the tables do
// not cover them. Each kind of refusal has its own message, and the question is repeated until a
// usable value comes.
TEST(FamilyQuestions, DigitsWhereTheLawDoesNotHoldAreAskedAgainWithTheReason) {
  // Applies to values above 6 that still lie on the chord, such as 6.2, 7 and 9. A value of 10
  // gets the out-of-range message instead.
  const char* const positionAft =
      "  APPENDED SECOND DIGIT ABOVE 6, THE THICKNESS LAW DOES NOT HOLD AFT OF 0.6 CHORD: ENTER A "
      "VALUE ABOVE 0 AND UP TO 6\n";
  // The limit itself is refused: 40 is turned away and 39 is accepted.
  const char* const tooThick =
      "  THICKNESS OF 40 PERCENT OR MORE, NO TABLE SUPPORTS IT: ENTER LESS THAN 40\n";
  // For ratios that are not 0 but too small. 0.0019 is refused and 0.002 accepted, and -0.001 is
  // refused with the same message. A ratio of exactly 0 has a message of its own.
  const char* const cancels =
      "  THICKNESS RATIO BELOW 0.002 CANCELS IN SINGLE PRECISION, ENTER A FRACTION OF THE CHORD "
      "SUCH AS 0.06\n";
  struct Case {
    const char* label;
    float family;
    std::vector<std::string> answers;
    const char* message;
    // Every answer before the accepted one that is out of bounds: for the modified 4-digit row 7,
    // 9 and 6.2 make three, and 6 is then taken.
    int refusals;
    const char* designation;
  } cases[] = {
      {"modified 4-digit aft of 0.6", 3, {"0", "0", "12", "6", "7", "9", "6.2", "6"}, positionAft,
       3, " 12- 66"},
      {"modified 5-digit aft of 0.6", 4, {"2", "3", "0", "12", "6", "8", "5"}, positionAft, 1,
       " 23012- 65"},
      {"6-series of 40 %", 6, {"6", "5", "0", "40", "99", "39"}, tooThick, 2, " 65- 39"},
      {"6A-series of 40 %", 7, {"6", "4", "2", "45", "10"}, tooThick, 1, " 64A 210"},
      {"biconvex below 0.002", 8, {"0.0001", "-0.001", "0.0019", "0.002"}, cancels, 3,
       "BICONVEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Asked asked = ask(c.family, c.answers);
    // Prints the transcript on failure, since a wrong count alone does not tell which answer was
    // treated differently.
    EXPECT_EQ(countOf(asked.transcript, c.message), c.refusals) << asked.transcript;
    EXPECT_EQ(asked.answersLeft, 0u);
    EXPECT_EQ(family(c.family).designation(asked.digits), c.designation);
  }
}

// An empty answer gives the default 1. Otherwise the leading number counts and text after it is
// dropped, so an answer without a number gives 0. The range shown in the prompt is not enforced,
// as 1.2 is kept.
TEST(FamilyQuestions, Series6MeanLineAnswers) {
  struct Case {
    std::vector<std::string> answers;
    float a;
  } cases[] = {
      {{""}, 1.0f},
      {{"0.5"}, 0.5f},
      {{"0.75"}, 0.75f},
      // The number the answer begins with.
      {{"1.2 please"}, 1.2f},
      {{"none"}, 0.0f},
      {{"0.5 or so"}, 0.5f},
      // A comma is refused by the text rule; a number beyond the float range here.
      {{"1,2", "1e99", "0.5"}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front());
    // The third digit must not be 0 here, because the mean line is asked only for a cambered
    // section.
    std::vector<std::string> answers = {"6", "5", "2", "12"};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    const Asked asked = ask(6, answers);
    EXPECT_EQ(asked.answersLeft, 0u);
    EXPECT_EQ(asked.digits.meanLineA, c.a);
    // Only the last answer of a row is accepted, so all those before it are refusals: two for the
    // row with 1,2 and 1e99, none for the others.
    const int refused = static_cast<int>(c.answers.size()) - 1;
    // The needle spans the refusal and the start of the repeated prompt, so it counts only
    // refusals that lead back to this question.
    EXPECT_EQ(countOf(asked.transcript, "Redo from start\n Enter Value Of a For Camberline"),
              refused);
    // In the one row with refusals, 1e99 must be turned away by itself and not merely be covered
    // by the total.
    if (refused > 0) {
      EXPECT_EQ(countOf(asked.transcript, "(0-1)[1]? 1e99\nRedo from start\n"), 1)
          << asked.transcript;
    }
  }
}

// The extra answer would be taken by a mean line question if there were one, so it must still be
// there at the end. The mean line value then stays at its default of 1.
TEST(FamilyQuestions, NoCamberAsksNoMeanLineQuestion) {
  for (const float number : {6.0f, 7.0f}) {
    SCOPED_TRACE(number);
    const Asked asked = ask(number, {"6", "3", "0", "18", "unused"});
    EXPECT_EQ(asked.answersLeft, 1u);
    EXPECT_EQ(asked.transcript.find("Camberline"), std::string::npos);
    EXPECT_EQ(asked.digits.meanLineA, 1.0f);
  }
}

// The warning does not stop the dialogue: the digit is kept and no question is repeated. The rows
// sit on both sides of each limit, and 6 and 7 are covered for the 6-series but not for the
// 6A-series.
TEST(FamilyQuestions, FamilyDigitsWithoutThicknessFormsAreWarned) {
  struct Case {
    float family;
    const char* digit;
    bool warned;
  } cases[] = {
      // 6-series forms for family digits 3 to 7, 6A-series for 3 to 5.
      {6, "2", true},  {6, "3", false}, {6, "7", false}, {6, "8", true}, {7, "2", true},
      {7, "3", false}, {7, "5", false}, {7, "6", true},  {7, "7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.family << ":" << c.digit);
    // A third digit of 0 avoids the mean line question, so the same four answers suit both
    // families, and the closing 12 is what the warning text expects before it.
    const Asked asked = ask(c.family, {"6", c.digit, "0", "12"});
    EXPECT_EQ(countOf(asked.transcript, kOutsideFormsWarning), c.warned ? 1 : 0)
        << asked.transcript;
    // Catches a warning that is worded or placed differently, which the exact text above would
    // count as absent.
    EXPECT_EQ(countOf(asked.transcript, "OUTSIDE"), c.warned ? 1 : 0);
    EXPECT_EQ(asked.answersLeft, 0u);
  }
}

}  // namespace
}  // namespace kestrel
