// A format whose fixed fields cannot hold a value of the file is refused at the format
// question, and another format (or the same one with other answers) can be chosen; the file
// then written is the one those answers give without the refused ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"

namespace kestrel::testing {
namespace {

// 2412 at 100 full-cosine stations, no preview, the file wing.out; the format answers follow.
std::vector<std::string> answersWithFormat(const std::vector<std::string>& formatAnswers) {
  std::vector<std::string> answers = {"", "", "", "100", "2", "4", "12", "", "n", "wing.out"};
  answers.insert(answers.end(), formatAnswers.begin(), formatAnswers.end());
  return answers;
}

TEST(FormatFields, AFormatThatCannotHoldTheFileIsAskedAgain) {
  struct Case {
    const char* label;
    std::vector<std::string> refusedThenChosen, chosen;
    const char* refusal;
  } cases[] = {
      {"Eppler at 100 points, then LED", {"3", "1"}, {"1"},
       " *** THE POINT COUNT 100 DOES NOT FIT ITS FIELD, WHICH HOLDS AT MOST 99, CHOOSE ANOTHER "
       "FORMAT ***\n"},
      {"WIBCO at 100 points, then VSAERO", {"4", "6"}, {"6"},
       " *** THE POINT COUNT 100 DOES NOT FIT ITS FIELD, WHICH HOLDS AT MOST 99, CHOOSE ANOTHER "
       "FORMAT ***\n"},
      {"ISES upstream of 100, then ISES with the default domain", {"2", "100", "", "", "2", "", "", ""},
       {"2", "", "", ""},
       " *** THE UPSTREAM LENGTH 100 DOES NOT FIT ITS FIELD, WHICH HOLDS AT MOST 99.9, CHOOSE "
       "ANOTHER FORMAT ***\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string refusedFolder = makeScratchFolder(), chosenFolder = makeScratchFolder();
    const ProgramRun refused = runProgram(answersWithFormat(c.refusedThenChosen), refusedFolder);
    const ProgramRun chosen = runProgram(answersWithFormat(c.chosen), chosenFolder);
    ASSERT_EQ(refused.exitCode, 0) << refused.errors;
    ASSERT_EQ(chosen.exitCode, 0) << chosen.errors;
    EXPECT_NE(refused.output.find(c.refusal), std::string::npos) << refused.output;
    const std::string file = readFile(refusedFolder + "/wing.out");
    EXPECT_EQ(file.find('%'), std::string::npos);
    EXPECT_EQ(file, readFile(chosenFolder + "/wing.out"));
  }
}

}  // namespace
}  // namespace kestrel::testing
