// Whole-program runs whose input ends at every question in turn: complete answer lists for
// every format and for the limits, manual-station, file-station and preview paths, cut after
// 0, 1, 2, ... lines. Each cut run exits 1 with its message, none hangs, and none leaves an
// output file or a temporary file; the whole list completes and writes its file. An input that
// cannot be read at all is reported as such, not as an abort.
#include <gtest/gtest.h>

#include "fault_runner.h"

namespace kestrel::testing {
namespace {

const std::string kEndOfInput =
    "kestrel: the input ended before the dialogue was complete; no file was written.\n";
const std::string kStations = "0\n0.25\n0.5\n0.75\n1\n";

struct AnswerList {
  const char* path;
  std::vector<std::string> answers;
  std::string outputName;  ///< the file the whole list writes
};

const AnswerList kLists[] = {
    {"LED, 2412 at 61 full-cosine stations, bypass",
     {"", "", "", "61", "2", "4", "12", "y", "n", "wing.led", ""}, "wing.led"},
    {"ISES, 5-digit with redistribution",
     {"", "2", "", "21", "2", "3", "0", "12", "", "n", "wing.dat", "2", "", "3", "0.5"},
     "wing.dat"},
    {"Eppler with every card",
     {"", "6", "", "21", "6", "4", "2", "12", "0.5", "", "n", "wing.epp", "3", "0.5", "2", "0",
      "4", "", "", "", "y", "2", "2", "3", "1000000", "?", "2", "0.3", "0.5", "500000", "4", "?",
      "2", "", "y", "0.75", "0", "10"},
     "wing.epp"},
    {"WIBCO, modified 5-digit",
     {"", "4", "1", "11", "2", "3", "0", "12", "6", "3", "n", "n", "wing.wib", "4"}, "wing.wib"},
    {"Loftsman SD, biconvex", {"", "8", "2", "9", "0.1", "y", "n", "wing.sd", "5"}, "wing.sd"},
    {"VSAERO, 16-series", {"", "5", "3", "15", "16", "2", "12", "", "n", "wing.vsa", "6"},
     "wing.vsa"},
    {"AutoCAD with a refused first name",
     {"", "3", "1", "11", "0", "0", "12", "6", "3", "y", "N", "wing.txt", "7", "wing.scr"},
     "wing.scr"},
    {"limits dialogue, manual stations with a wrong first point, preview",
     {"y", "1", "50", "2", "500", "0", "1", "6", "3", "0.5", "0.7", "1", "0", "0.4", "1", "2",
      "4", "12", "n", "", "y", "wing.led", "1"},
     "wing.led"},
    {"stations from a file after a missing one, 6A-series",
     {"", "7", "5", "missing.txt", "stations.txt", "6", "5", "2", "10", "", "", "n", "wing.led",
      ""},
     "wing.led"},
    // A restart that shrinks the limits below the count of the first pass, and a spacing that
    // selects none (it once left the first pass's count to index the arrays).
    {"a restart with smaller limits and a spacing refused",
     {"", "9", "4", "3", "Y", "1", "2", "2", "2", "0", "2", "7", "1", "2", "2", "3", "0", "12", "",
      "n", "wing.led", ""},
     "wing.led"},
    {"family 9 starts the dialogue again",
     {"", "9", "", "11", "", "1", "", "21", "0", "0", "12", "", "n", "wing.led", "0"},
     "wing.led"},
};

std::vector<std::string> cutAfter(const std::vector<std::string>& answers, std::size_t kept) {
  return {answers.begin(), answers.begin() + static_cast<long>(kept)};
}

TEST(EndOfInput, AtEveryQuestionOfEveryPathExitsOneAndLeavesNoFile) {
  for (const AnswerList& list : kLists) {
    SCOPED_TRACE(list.path);
    {
      ScratchFolder folder;
      folder.write("stations.txt", kStations);
      const ProgramRun whole = runProgram(list.answers, folder.path());
      ASSERT_EQ(whole.exitCode, 0) << whole.errors;
      ASSERT_EQ(whole.errors, "");
      ASSERT_NE(readFile(folder / list.outputName), "");
    }
    const std::map<std::string, std::string> untouched = {{"stations.txt", kStations}};
    for (std::size_t kept = 0; kept < list.answers.size(); ++kept) {
      // The last line read may end with its line break or be cut off before it.
      for (const bool finalNewline : {true, false}) {
        SCOPED_TRACE(::testing::Message() << kept << " lines kept"
                                          << (finalNewline ? "" : ", the last without its end"));
        ScratchFolder folder;
        folder.write("stations.txt", kStations);
        const ProgramRun run =
            runProgram(cutAfter(list.answers, kept), folder.path(), finalNewline);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors, kEndOfInput);
        EXPECT_EQ(folderContents(folder.path()), untouched)
            << namesOf(folderContents(folder.path()));
      }
    }
  }
}

TEST(InputFailure, AReadThatFailsIsReportedAndNoFileIsWritten) {
  struct Case {
    const char* label;
    std::string input;
    std::string reason;
  } cases[] = {
      {"closed", "<&-", "Bad file descriptor"},
      {"the root folder", "< /", "Is a directory"},
      {"the current folder", "< .", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    const ProgramRun run = runProgramWithInput(c.input, folder.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors,
              "kestrel: cannot read the answers: " + c.reason + "; no file was written.\n");
    EXPECT_NE(run.output.find("Reset Constants"), std::string::npos) << run.output;
    EXPECT_TRUE(folderContents(folder.path()).empty()) << namesOf(folderContents(folder.path()));
  }
}

}  // namespace
}  // namespace kestrel::testing
