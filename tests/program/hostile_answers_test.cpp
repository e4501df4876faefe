// Whole-program runs that give every question of a complete dialogue hostile answers (letters,
// commas, quotes, numbers beyond the float range, -0, nan, inf, a 1 MB line, a line beyond the
// answer limit, control characters, a tab, a NUL byte, bytes that are not UTF-8) before or instead of
// the real answer. A refused answer must leave the run exactly as it was without it, apart from
// the refusal in the transcript; an answer that is taken must act exactly like the plain answer
// the rules make of it.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "core/limits.h"
#include "fault_runner.h"

namespace kestrel::testing {
namespace {

/// The kinds of question, by the rule that decides what they make of an answer.
enum class Kind {
  Number,       ///< a number; any finite value is taken
  Count,        ///< a number that the dialogue also checks and refuses with its own message
  YesNo,        ///< a text compared with one-letter answers
  StationName,  ///< the name of a station file to read
  OutputName,   ///< the name of the output file to create
  MeanLine,     ///< the leading number of a text; out of range: "Redo from start"
  Transition,   ///< the leading number of a text; anything outside 1 to 4 means 3
  Roughness,    ///< the leading number of a text; out of range: the roughness message
};
constexpr std::size_t kKinds = 8;

enum class Effect {
  Redo,     ///< "Redo from start", the question again
  Refused,  ///< the question's own message, the question again
  Taken,    ///< taken as the question's `taken` answer
  Name,     ///< taken as a file name as it stands
};

struct Question {
  std::string prompt;  ///< as the transcript shows it, with its "? "
  std::string answer;  ///< the real answer
  Kind kind;
  std::string taken = "0";  ///< the plain answer a taken hostile answer stands for here
  std::string refusal = "";  ///< what a refused value draws; {name} and {reason} are filled in
};

struct Dialogue {
  const char* name;
  std::vector<Question> questions;
  std::string outputName;  ///< the file the complete run writes
};

struct HostileAnswer {
  const char* label;
  std::string text;
  /// The effect at each kind of question, in the order of `Kind`.
  std::array<Effect, kKinds> effects;
  /// Why a file of this name cannot be read or created.
  std::string nameReason = "No such file or directory";
  /// Why an output file of this name cannot be created, when not for `nameReason`, and the name
  /// as a file-name refusal shows it, when not as it stands (control characters made visible).
  std::string outputReason = "";
  std::string shownName = "";
};

constexpr Effect R = Effect::Redo, F = Effect::Refused, T = Effect::Taken, N = Effect::Name;

const std::vector<HostileAnswer>& hostileAnswers() {
  static const std::vector<HostileAnswer> answers = {
      // Columns: Number, Count, YesNo, StationName, OutputName, MeanLine, Transition, Roughness.
      {"letters", "abc",                          {R, R, T, F, N, T, T, T}},
      {"comma", "1,2",                            {R, R, R, R, R, R, R, R}},
      {"lone quote", "\"",                        {R, R, T, F, N, T, T, T}},
      {"unbalanced quote", "\"12",                {R, R, T, F, N, T, T, T}},
      {"unbalanced quote, comma", "\"2,4",        {R, R, R, R, R, R, R, R}},
      {"beyond the float range", "1e39",          {R, R, T, F, N, R, T, F}},
      {"minus zero", "-0",                        {T, F, T, F, N, T, T, T}},
      {"nan", "nan",                              {R, R, T, F, N, T, T, T}},
      {"inf", "inf",                              {R, R, T, F, N, T, T, T}},
      {"a 1 MB number", std::string(1000000, '9'), {R, R, T, F, F, R, T, F},
       "File name too long"},
      {"a line beyond the answer limit", std::string(kMaxAnswerLength + 1, 'x'),
       {R, R, R, R, R, R, R, R}},
      {"control characters", "\x01\x07\b\x1b[2J\x1b[31m\x7f", {R, R, T, F, F, T, T, T},
       "No such file or directory", "the name holds a control character",
       "^A^G^H^[[2J^[[31m^?"},
      {"a tab", "wing\t.led",                    {R, R, T, F, F, T, T, T},
       "No such file or directory", "the name holds a control character", "wing^I.led"},
      {"a NUL byte", std::string("ab\0cd", 5),    {R, R, T, F, F, T, T, T},
       "the name holds a NUL character", "", "ab^@cd"},
      {"not UTF-8", "\xff\xfe\xc3\x28\xa0\xa1",   {R, R, T, F, N, T, T, T}},
  };
  return answers;
}

// ---- the questions ------------------------------------------------------------------------

Question number(std::string prompt, std::string answer) {
  return {std::move(prompt), std::move(answer), Kind::Number};
}
Question count(std::string prompt, std::string answer, const std::string& message) {
  return {std::move(prompt), std::move(answer), Kind::Count, "", message + "\n"};
}
Question yesNo(std::string prompt, std::string answer, std::string other) {
  return {std::move(prompt), std::move(answer), Kind::YesNo, std::move(other)};
}
Question outputName(std::string answer) {
  return {" Enter The Filename For Output Of The Coordinates? ", std::move(answer),
          Kind::OutputName, "", " *** CANNOT CREATE FILE {name}: {reason} ***\n"};
}

const std::string kReset = " Do You Want To Reset Constants Used In The Program (Y/N)[N]? ";
const std::string kFamily = " Your Choice [1]? ";
const std::string kSpacing = " Your Choice [4]? ";
const std::string kPoints = " How Many Points Do You Want Generated? ";
const std::string kBypass = " Do You Want To Bypass Point Redistribution (Y/N)[N]? ";
const std::string kView = " Would You Like To View The Airfoil (Y/N)[Y]? ";
const std::string kConnect = " Connect Points With Lines (Y/N)[N]? ";
const std::string kFormat = "                             Your Choice [1]? ";
const std::string kPointsMessage =
    " *** THE NUMBER OF POINTS MUST BE A WHOLE NUMBER FROM 2 TO 400 ***";
const std::string kFourDigit = " Digit Of The 4 Digit Designation? ";

const std::vector<Dialogue>& dialogues() {
  static const std::vector<Dialogue> all = {
      {"LedLimitsManualStationsFourDigitPreview",
       {
           yesNo(kReset, "y", "n"),
           number(" Input Limit To Be Changed (0=None)[0]? ", "1"),
           count("  Enter New Number Of Computational Points? ", "50",
                 " *** A LIMIT MUST BE A WHOLE NUMBER FROM 2 TO 1000000 ***"),
           number(" Input Limit To Be Changed (0=None)[0]? ", "2"),
           count(" Enter New Limit On Number Of Points On The Airfoil =? ", "500",
                 " *** A LIMIT MUST BE A WHOLE NUMBER FROM 2 TO 1000000 ***"),
           number(" Input Limit To Be Changed (0=None)[0]? ", "0"),
           number(kFamily, "1"),
           number(kSpacing, "6"),
           count(" How Many Points Are You Going To Enter? ", "3",
                 " *** THE NUMBER OF POINTS MUST BE A WHOLE NUMBER FROM 2 TO 500 ***"),
           number("? ", "0"),
           number("? ", "0.4"),
           number("? ", "1"),
           number(" Enter The First" + kFourDigit, "2"),
           number(" Enter The Second" + kFourDigit, "4"),
           number(" Enter The Last Two Digits Of The 4 Digit Designation? ", "12"),
           yesNo(kBypass, "n", "n"),
           yesNo(kView, "", ""),
           yesNo(kConnect, "", "Y"),
           outputName("wing.led"),
           number(kFormat, "1"),
       },
       "wing.led"},
      {"IsesFiveDigitFullCosine",
       {
           yesNo(kReset, "", ""),
           number(kFamily, "2"),
           number(kSpacing, ""),
           count(kPoints, "21", kPointsMessage),
           number(" Enter The First Digit Of The 5 Digit Designation? ", "2"),
           count(" Enter The Second Digit Of The 5 Digit Designation? ", "3",
                 "  SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 AND UP TO 8.45"),
           number(" Enter The Third Digit Of The 5 Digit Designation? ", "0"),
           number(" Enter The Last Two Digits Of The 5 Digit Designation? ", "12"),
           yesNo(kBypass, "", "n"),
           yesNo(kView, "n", ""),
           outputName("wing.dat"),
           number(kFormat, "2"),
           number(" Enter Length Of Computational Domain Upstream (~2)[2]? ", ""),
           number(" Enter Length Of Computational Domain Downstream (~2)[2]? ", "3"),
           number(" Enter Approximate Mach Number For Analysis [0.2]? ", "0.5"),
       },
       "wing.dat"},
      {"EpplerSixSeriesFromAStationFile",
       {
           yesNo(kReset, "", ""),
           number(kFamily, "6"),
           number(kSpacing, "5"),
           {" Enter Name Of File Containing Values? ", "stations.txt", Kind::StationName, "",
            " *** CANNOT USE FILE {name}: {reason} ***\n\n"},
           number(" Enter The First Digit Of The 6 Series Designation? ", "6"),
           number(" Enter The Second Digit Of The 6 Series Designation? ", "4"),
           number(" Enter The Third Digit Of The 6 Series Designation? ", "2"),
           number(" Enter The Last Two Digits Of The 6 Series Designation? ", "12"),
           {" Enter Value Of a For Camberline (0-1)[1]? ", "0.5", Kind::MeanLine, "0"},
           yesNo(kBypass, "", "n"),
           yesNo(kView, "n", ""),
           outputName("wing.epp"),
           number(kFormat, "3"),
           number(" Enter Mach Number For This Case [0]? ", "0.5"),
           number(" Enter Number Of Angles Of Attack To Be Entered (14 max)[1]? ", "2"),
           number("  Angle Of Attack # 1 ? ", "0"),
           number("  Angle Of Attack # 2 ? ", "4"),
           yesNo("                For Each Angle Of Attack (Y/N)[Y]? ", "", ""),
           number(" Option (1/2)[1]? ", ""),
           number(" Option (1/2)[2]? ", ""),
           // The one prompt of this dialogue without "? ".
           yesNo(" Is A Plot Of The Cp Distributions Required (Y/N)[N]", "y", "n"),
           number(" How Many Combinations Of Re And Transition Type Are Required (5 max)[1]? ",
                  "2"),
           number("  Print Just A Summary Or The Entire Boundary Layer History (1/2)[1]? ", "2"),
           number(" Option (1/2/3)[1]? ", "3"),
           number("  Enter Reynolds Number? ", "1000000"),
           {"       (Enter ? To See Options Again)? ", "2", Kind::Transition, "3"},
           number("  Enter X/C Location of Transition On Upper Surface? ", "0.3"),
           number("  Enter X/C Location of Transition On Lower Surface? ", "0.5"),
           number("  Enter Reynolds Number? ", "500000"),
           {"       (Enter ? To See Options Again)? ", "4", Kind::Transition, "3"},
           {"  Enter Roughness Level (0-6, ? For Options)[0]? ", "2", Kind::Roughness, "0",
            " *** THE ROUGHNESS LEVEL MUST BE FROM 0 TO 6 ***\n"},
           yesNo(" Is A CD-CL Plot Required (Y/N)[Y]? ", "", ""),
           yesNo(" Is A Flap Deflection Case Required (Y/N)[N]? ", "y", "n"),
           number("  Enter X/C Location Of Hinge? ", "0.75"),
           number("  Enter Y/C Location Of Hinge? ", "0"),
           number("  Enter Flap Deflection (deg, Negative Is Upwards)? ", "10"),
       },
       "wing.epp"},
      {"AutocadModifiedFourDigitEqualSpacing",
       {
           yesNo(kReset, "n", ""),
           number(kFamily, "3"),
           number(kSpacing, "1"),
           count(kPoints, "11", kPointsMessage),
           number(" Enter The First" + kFourDigit, "0"),
           number(" Enter The Second" + kFourDigit, "0"),
           number(" Enter The Last Two Digits Of The 4 Digit Designation? ", "12"),
           number(" Enter The First Digit Of The Appended Number? ", "6"),
           count(" Enter The Second Digit Of The Appended Number? ", "3",
                 "  APPENDED SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 AND BELOW 10"),
           yesNo(kBypass, "y", "n"),
           yesNo(kView, "N", ""),
           // Refused for its extension; the second name is taken as it is.
           outputName("wing.txt"),
           number(kFormat, "7"),
           outputName("wing.scr"),
       },
       "wing.scr"},
      {"VsaeroSixteenSeriesHalfCosine",
       {
           yesNo(kReset, "", ""),
           number(kFamily, "5"),
           number(kSpacing, "3"),
           count(kPoints, "15", kPointsMessage),
           number(" Enter The First Two Digits Of The Designation? ", "16"),
           number(" Enter The Third Digit Of The Designation? ", "2"),
           number(" Enter The Last Two Digits Of The Designation? ", "12"),
           yesNo(kBypass, "", "n"),
           yesNo(kView, "n", ""),
           outputName("wing.vsa"),
           number(kFormat, "6"),
       },
       "wing.vsa"},
      {"LoftsmanBiconvexHalfCosine",
       {
           yesNo(kReset, "", ""),
           number(kFamily, "8"),
           number(kSpacing, "2"),
           count(kPoints, "9", kPointsMessage),
           count(" Enter The Desired Thickness To Chord Ratio? ", "0.1",
                 "  THICKNESS RATIO MUST NOT BE 0, ENTER A FRACTION OF THE CHORD SUCH AS 0.06"),
           yesNo(kBypass, "y", "n"),
           yesNo(kView, "n", ""),
           outputName("wing.sd"),
           number(kFormat, "5"),
       },
       "wing.sd"},
  };
  return all;
}

const std::string kStations = "0\n0.1\n0.25\n0.5\n0.75\n0.9\n1\n";

// ---- running ------------------------------------------------------------------------------

struct Outcome {
  ProgramRun run;
  std::map<std::string, std::string> files;
};

Outcome runWith(const std::vector<std::string>& answers) {
  ScratchFolder folder;
  folder.write("stations.txt", kStations);
  Outcome outcome;
  outcome.run = runProgram(answers, folder.path());
  outcome.files = folderContents(folder.path());
  return outcome;
}

std::vector<std::string> answersOf(const Dialogue& dialogue) {
  std::vector<std::string> answers;
  for (const Question& q : dialogue.questions) answers.push_back(q.answer);
  return answers;
}

/// The line the transcript echoes for an answer: the answer cut to the answer limit.
std::string echoOf(const std::string& answer) { return answer.substr(0, kMaxAnswerLength); }

/// Where each question's prompt and echoed answer stand in a transcript, in order.
std::vector<std::size_t> questionPositions(const Dialogue& dialogue, const std::string& output) {
  std::vector<std::size_t> positions;
  std::size_t from = 0;
  for (const Question& q : dialogue.questions) {
    const std::string asked = q.prompt + echoOf(q.answer) + "\n";
    const std::size_t at = output.find(asked, from);
    if (at == std::string::npos) {
      ADD_FAILURE() << "the transcript does not ask \"" << q.prompt << "\" answered \""
                    << q.answer << "\" where the table says";
      return {};
    }
    positions.push_back(at);
    from = at + asked.size();
  }
  return positions;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

/// The files with the one named `from` renamed to `to`.
std::map<std::string, std::string> renamed(std::map<std::string, std::string> files,
                                           const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  if (it == files.end()) return files;
  std::string contents = it->second;
  files.erase(it);
  files[to] = contents;
  return files;
}

void expectSameRun(const Outcome& expected, const std::string& expectedOutput,
                   const std::map<std::string, std::string>& expectedFiles,
                   const Outcome& actual) {
  EXPECT_EQ(actual.run.exitCode, expected.run.exitCode) << actual.run.errors;
  EXPECT_EQ(actual.run.errors, expected.run.errors);
  EXPECT_TRUE(actual.run.output == expectedOutput)
      << firstDifference(expectedOutput, actual.run.output);
  EXPECT_TRUE(actual.files == expectedFiles)
      << "expected " << namesOf(expectedFiles) << "\n  found " << namesOf(actual.files);
}

/// What a refused hostile answer draws at the question.
std::string refusalOf(const Question& q, const HostileAnswer& hostile) {
  const bool output = q.kind == Kind::OutputName;
  const bool named = output || q.kind == Kind::StationName;
  const std::string& name =
      named && !hostile.shownName.empty() ? hostile.shownName : hostile.text;
  const std::string& reason =
      output && !hostile.outputReason.empty() ? hostile.outputReason : hostile.nameReason;
  return replaceAll(replaceAll(q.refusal, "{name}", name), "{reason}", reason);
}

/// Names the dialogue in the test's messages.
void PrintTo(const Dialogue& dialogue, std::ostream* out) { *out << dialogue.name; }

class HostileAnswers : public ::testing::TestWithParam<Dialogue> {};

TEST_P(HostileAnswers, EveryQuestionRefusesOrTakesThemAsTheRulesSay) {
  const Dialogue& dialogue = GetParam();
  const std::vector<std::string> answers = answersOf(dialogue);
  const Outcome base = runWith(answers);
  ASSERT_EQ(base.run.exitCode, 0) << base.run.errors;
  ASSERT_EQ(base.run.errors, "");
  ASSERT_TRUE(base.files.count(dialogue.outputName)) << namesOf(base.files);
  ASSERT_FALSE(base.files.at(dialogue.outputName).empty());
  const std::vector<std::size_t> positions = questionPositions(dialogue, base.run.output);
  ASSERT_EQ(positions.size(), dialogue.questions.size());

  std::map<std::size_t, Outcome> plainRuns;  // the run with a question's `taken` answer
  for (std::size_t k = 0; k < dialogue.questions.size(); ++k) {
    const Question& q = dialogue.questions[k];
    const std::size_t at = positions[k];
    for (const HostileAnswer& hostile : hostileAnswers()) {
      SCOPED_TRACE(::testing::Message() << "question " << k + 1 << " \"" << q.prompt
                                        << "\" given " << hostile.label);
      const Effect effect = hostile.effects[static_cast<std::size_t>(q.kind)];
      const std::string asked = q.prompt + echoOf(hostile.text) + "\n";
      std::vector<std::string> given = answers;
      if (effect == Effect::Redo || effect == Effect::Refused) {
        // Refused, then the real answer: the run goes on exactly as without the hostile one.
        given.insert(given.begin() + static_cast<long>(k), hostile.text);
        const std::string refusal =
            effect == Effect::Redo
                ? "Redo from start\n"
                : refusalOf(q, hostile);
        const std::string expectedOutput = base.run.output.substr(0, at) + asked + refusal +
                                           base.run.output.substr(at);
        expectSameRun(base, expectedOutput, base.files, runWith(given));
      } else if (effect == Effect::Name) {
        // Taken as the file name: the same files, one of them under this name.
        given[k] = hostile.text;
        const std::string expectedOutput = base.run.output.substr(0, at) + asked +
            base.run.output.substr(at + q.prompt.size() + q.answer.size() + 1);
        expectSameRun(base, expectedOutput, renamed(base.files, q.answer, hostile.text),
                      runWith(given));
      } else {
        // Taken as the plain answer the rules make of it: the same run as with that answer,
        // also where that answer leads elsewhere (a 0 that ends the limits dialogue, a text
        // that shows the preview and so asks one question more) and the input then ends.
        std::vector<std::string> plainAnswers = answers;
        plainAnswers[k] = q.taken;
        if (!plainRuns.count(k)) plainRuns.emplace(k, runWith(plainAnswers));
        const Outcome& plain = plainRuns.at(k);
        ASSERT_EQ(plain.run.output.compare(at, q.prompt.size() + q.taken.size() + 1,
                                           q.prompt + q.taken + "\n"),
                  0);
        given[k] = hostile.text;
        const std::string expectedOutput = plain.run.output.substr(0, at) + asked +
            plain.run.output.substr(at + q.prompt.size() + q.taken.size() + 1);
        expectSameRun(plain, expectedOutput, plain.files, runWith(given));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogues, HostileAnswers, ::testing::ValuesIn(dialogues()),
                         [](const ::testing::TestParamInfo<Dialogue>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kestrel::testing
