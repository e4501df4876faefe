/*
 * Runs the follow-up questions of single output formats against a scripted console. Each test
 * hands ask() a question function, the file name already given and the lines to be typed, and gets
 * back the filled answers, the transcript and two counts. Typed lines are used up in order, so a
 * count of zero left over shows that no question was skipped.
 */
#include "dialogue/format_questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

const std::string kScriptRefusal = " ERROR: Output Filename Must Have A .SCR Extension";
const std::string kNamePrompt = " Enter The Filename For Output Of The Coordinates? ";

struct Asked {
  FormatAnswers answers;
  std::string transcript;
  std::size_t answersLeft;
  int clears;
};

/// Runs one format's questions with the file name already answered.
Asked ask(AskFormatOptions questions, const std::string& fileName,
          const std::vector<std::string>& typed) {
  ScriptedConsole console(typed);
  Asked asked;
  // The name must be in place before the questions run, since the script check judges it and the
  // other formats here leave it alone.
  asked.answers.fileName = fileName;
  questions(console, asked.answers);
  asked.transcript = console.transcript();
  asked.answersLeft = console.answersLeft();
  // A clear leaves no mark in the transcript, so it is counted separately.
  asked.clears = console.clears();
  return asked;
}

TEST(ScriptName, AcceptedNamesAreKeptWithoutAQuestion) {
  // The last three letters decide, in all capitals or all small letters: WINGSCR passes without a
  // dot, while the mixed wing.Scr is refused in the next test.
  for (const char* name : {"WING.SCR", "wing.scr", "WINGSCR"}) {
    SCOPED_TRACE(name);
    const Asked asked = ask(checkScriptName, name, {});
    EXPECT_EQ(asked.answers.fileName, name);
    EXPECT_EQ(asked.transcript, "\n");
  }
}

TEST(ScriptName, ARefusedNameIsDroppedAndTheSecondNameIsTakenAsItIs) {
  for (const char* name : {"wing.Scr", "WING.TXT"}) {
    SCOPED_TRACE(name);
    // The second name is not tested: a .txt name is written to as well.
    const std::string second = testing::makeScratchFolder() + "/second.txt";
    const Asked asked = ask(checkScriptName, name, {second});
    EXPECT_EQ(asked.answers.fileName, second);
    EXPECT_EQ(asked.answersLeft, 0u);
    EXPECT_EQ(asked.transcript, "\n" + kScriptRefusal + "\n" + kNamePrompt + second + "\n");
  }
}

TEST(ScriptName, ASecondNameThatCannotBeCreatedIsAskedAgain) {
  const std::string folder = testing::makeScratchFolder();
  const std::string missing = folder + "/no-such-folder/wing.scr";
  // wing.dwg is refused for its ending; then the empty name and the one in a folder that does not
  // exist fail to open, and only the third typed name is kept.
  const Asked asked = ask(checkScriptName, "wing.dwg", {"", missing, folder + "/wing.scr"});
  EXPECT_EQ(asked.answers.fileName, folder + "/wing.scr");
  EXPECT_EQ(asked.answersLeft, 0u);
  EXPECT_FALSE(testing::fileExists(missing));
  EXPECT_NE(asked.transcript.find("Coordinates? \n *** CANNOT CREATE FILE : no file name was "
                                  "given ***\n" + kNamePrompt),
            std::string::npos);
  EXPECT_NE(asked.transcript.find(" *** CANNOT CREATE FILE " + missing + ": "), std::string::npos);
}

TEST(IsesOptions, EmptyAnswersTakeTheDefaults) {
  const Asked asked = ask(askIsesOptions, "wing.dat", {"", "", ""});
  const IsesDomain& domain = asked.answers.options.ises;
  EXPECT_EQ(domain.upstream, 2.0f);
  EXPECT_EQ(domain.downstream, 2.0f);
  EXPECT_EQ(domain.mach, 0.2f);
  EXPECT_EQ(asked.transcript,
            "\n\n"
            " Enter Length Of Computational Domain Upstream (~2)[2]? \n"
            " Enter Length Of Computational Domain Downstream (~2)[2]? \n"
            " Enter Approximate Mach Number For Analysis [0.2]? \n");
  EXPECT_EQ(asked.clears, 1);
}

TEST(IsesOptions, TypedValuesAndZeroMeaningTheDefault) {
  const Asked asked = ask(askIsesOptions, "wing.dat", {"3.5", "0", "0.8"});
  const IsesDomain& domain = asked.answers.options.ises;
  EXPECT_EQ(domain.upstream, 3.5f);
  EXPECT_EQ(domain.downstream, 2.0f);
  EXPECT_EQ(domain.mach, 0.8f);
  EXPECT_EQ(asked.answersLeft, 0u);
}

TEST(IsesOptions, MachNumbersOfOneOrMoreInMagnitudeAreAskedAgain) {
  // The two empty answers take the default lengths. 1 and -1.5 are then refused, so the bounds
  // themselves are not allowed, and 0.6 is the first Mach number taken.
  const Asked asked = ask(askIsesOptions, "wing.dat", {"", "", "1", "-1.5", "0.6"});
  EXPECT_EQ(asked.answers.options.ises.mach, 0.6f);
  EXPECT_EQ(asked.answersLeft, 0u);
  const std::string refusal = " *** THE MACH NUMBER MUST LIE BETWEEN -1 AND 1 ***\n";
  EXPECT_NE(asked.transcript.find("[0.2]? 1\n" + refusal + " Enter Approximate Mach"),
            std::string::npos);
  EXPECT_NE(asked.transcript.find("[0.2]? -1.5\n" + refusal), std::string::npos);
}

TEST(EpplerOptions, TheAnalysisCasesBecomeTheOptions) {
  const Asked asked = ask(askEpplerOptions, "wing.epp", {"0.5", ""});
  // The typed 0.5 is written as 500, a thousand times its value. The empty answer is used up as
  // well but adds no case line before ENDE.
  EXPECT_EQ(asked.answers.options.epplerCases, "MACH        500\r\nENDE\r\n");
  EXPECT_EQ(asked.answers.fileName, "wing.epp");
  EXPECT_EQ(asked.answersLeft, 0u);
}

TEST(VsaeroLine, OneEmptyLineAndNothingAsked) {
  const Asked asked = ask(showVsaeroLine, "wing.vsa", {});
  EXPECT_EQ(asked.transcript, "\n");
  EXPECT_EQ(asked.answers.fileName, "wing.vsa");
}

}  // namespace
}  // namespace kestrel
