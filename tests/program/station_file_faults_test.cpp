// Whole-program runs that name a station file that cannot be used before a good one: each draws
// its message and the name is asked again, and the run then completes with the good file's
// stations; nothing hangs, nothing reads without bound, nothing eats the answers still to come.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_runner.h"

namespace kestrel::testing {
namespace {

const std::string kNamePrompt = " Enter Name Of File Containing Values? ";

/// The 0012 section at the stations 0, 0.5 and 1 of good.txt, without redistribution.
std::vector<std::string> answersNaming(const std::vector<std::string>& names) {
  std::vector<std::string> answers = {"", "", "5"};
  answers.insert(answers.end(), names.begin(), names.end());
  answers.insert(answers.end(), {"0", "0", "12", "y", "n", "wing.led", ""});
  return answers;
}

// The 0012 half thickness 0.12 / 0.2 (0.2969 sqrt(x) - 0.126 x - 0.3516 x^2 + 0.2843 x^3
// - 0.1015 x^4) is 0.0529403 at x = 0.5 (0.0529402 in the float arithmetic of the program, as
// the other whole-program runs show) and 0.00126 at the trailing edge.
const std::string kGoodFile =
    " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = 12.0\r\n"
    "       3.        3.\r\n"
    "\r\n"
    " 0.0000000 0.0000000\r\n"
    " 0.5000000 0.0529402\r\n"
    " 1.0000000 0.0012600\r\n"
    "\r\n"
    " 0.0000000 0.0000000\r\n"
    " 0.5000000 -.0529402\r\n"
    " 1.0000000 -.0012600\r\n";

/// The transcript lines of one refused name followed by the good one.
/// The answer as echoed, and the refusal naming the file with its control characters made
/// visible.
std::string refusalOf(const std::string& name, const std::string& reason,
                      const std::string& shownName) {
  return kNamePrompt + name + "\n *** CANNOT USE FILE " + shownName + ": " + reason + " ***\n\n" +
         kNamePrompt + "good.txt\n";
}

std::string refusalOf(const std::string& name, const std::string& reason) {
  return refusalOf(name, reason, name);
}

std::string binaryBytes() {
  // An executable's first bytes, then every byte value.
  std::string bytes("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
  return bytes;
}

std::string millionNumbers() {
  std::string text;
  text.reserve(4000000);
  for (int i = 0; i < 1000000; ++i) text += "0.5\n";
  return text;
}

struct StationFault {
  const char* label;
  std::string name;
  std::function<void(const ScratchFolder&)> prepare;
  std::string reason;
  /// The name as the message shows it, when it differs from the name.
  std::string shownName = "";
};

TEST(StationFileFaults, EachDrawsItsMessageAndTheNameIsAskedAgain) {
  const StationFault faults[] = {
      {"empty", "empty.txt", [](const ScratchFolder& f) { f.write("empty.txt", ""); },
       "it holds fewer than 2 values"},
      {"only separators", "blank.txt",
       [](const ScratchFolder& f) { f.write("blank.txt", " ,\r\n\t, \n\n"); },
       "it holds fewer than 2 values"},
      {"binary", "program.bin",
       [](const ScratchFolder& f) { f.write("program.bin", binaryBytes()); },
       "value 1 is not a number"},
      {"a million numbers", "million.txt",
       [](const ScratchFolder& f) { f.write("million.txt", millionNumbers()); },
       "it holds more than 400 values"},
      {"missing", "missing.txt", [](const ScratchFolder&) {}, "No such file or directory"},
      {"a folder", "folder", [](const ScratchFolder& f) { ::mkdir((f / "folder").c_str(), 0755); },
       "it is a folder"},
      {"beyond the float range", "huge.txt",
       [](const ScratchFolder& f) { f.write("huge.txt", "0 0.5 1e39 1\n"); },
       "value 3 is too large"},
      // A pipe nobody writes to would block the reading for ever; a device can be endless.
      {"a named pipe", "pipe", [](const ScratchFolder& f) { ::mkfifo((f / "pipe").c_str(), 0644); },
       "it is not a regular file"},
      {"an endless device", "/dev/zero", [](const ScratchFolder&) {}, "it is not a regular file"},
      // The name stops at the NUL for the system: good.txt must not be read in its place.
      {"a NUL in the name", std::string("good.txt\0.bad", 13), [](const ScratchFolder&) {},
       "the name holds a NUL character", "good.txt^@.bad"},
      // Stations beyond the chord would be extrapolated into nonsense.
      {"a station far beyond the chord", "far.txt",
       [](const ScratchFolder& f) { f.write("far.txt", "0 0.5 1e38\n"); },
       "value 3 (1e+38) lies outside 0 to 1"},
      {"stations going back", "back.txt",
       [](const ScratchFolder& f) { f.write("back.txt", "0 0.5 0.5 1\n"); },
       "value 3 (0.5) does not lie above the value before it"},
      // Both surfaces start at the leading edge: without it the first point would be closed.
      {"stations without the leading edge", "nose.txt",
       [](const ScratchFolder& f) { f.write("nose.txt", "0.1 0.2 0.5 1\n"); },
       "value 1 (0.1) is not 0"},
  };
  for (const StationFault& fault : faults) {
    SCOPED_TRACE(fault.label);
    ScratchFolder folder;
    folder.write("good.txt", "0 0.5 1\n");
    fault.prepare(folder);
    const ProgramRun run = runProgram(answersNaming({fault.name, "good.txt"}), folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string expected =
        refusalOf(fault.name, fault.reason, fault.shownName.empty() ? fault.name : fault.shownName);
    EXPECT_NE(run.output.find(expected), std::string::npos)
        << firstDifference(expected, run.output.substr(run.output.find(kNamePrompt)));
    EXPECT_EQ(readFile(folder / "wing.led"), kGoodFile);
  }
}

TEST(StationFileFaults, EveryFaultInTurnBeforeTheGoodFile) {
  ScratchFolder folder;
  folder.write("good.txt", "0 0.5 1\n");
  folder.write("empty.txt", "");
  folder.write("program.bin", binaryBytes());
  folder.write("million.txt", millionNumbers());
  const ProgramRun run = runProgram(
      answersNaming({"empty.txt", "program.bin", "million.txt", "missing.txt", ".", "good.txt"}),
      folder.path());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find(" *** CANNOT USE FILE .: it is a folder ***\n\n" + kNamePrompt +
                            "good.txt\n"),
            std::string::npos);
  EXPECT_EQ(readFile(folder / "wing.led"), kGoodFile);
}

TEST(StationFileFaults, TheAnswersStillToComeAreNotReadAsStations) {
  // With the answers coming down a pipe, /dev/stdin is that pipe: reading it as the station
  // file would swallow every answer after it.
  ScratchFolder folder;
  folder.write("good.txt", "0 0.5 1\n");
  InteractiveRun run(folder.path());
  for (const std::string& answer : answersNaming({"/dev/stdin", "good.txt"})) run.send(answer);
  const int status = run.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(folder / ".stderr");
  EXPECT_NE(run.output().find(refusalOf("/dev/stdin", "it is not a regular file")),
            std::string::npos);
  EXPECT_EQ(readFile(folder / "wing.led"), kGoodFile);
}

TEST(StationFileFaults, AFileThatMayNotBeReadIsRefusedWithTheReason) {
  ScratchFolder folder;
  const std::optional<std::string> prefix = unprivilegedPrefix(folder.path());
  if (!prefix) GTEST_SKIP() << "as root, and setpriv cannot run the program as user 65534";
  folder.write("good.txt", "0 0.5 1\n");
  folder.write("secret.txt", "0 0.25 1\n");
  ::chmod((folder / "good.txt").c_str(), 0644);
  ::chmod((folder / "secret.txt").c_str(), 0);
  const ProgramRun run =
      runProgram(answersNaming({"secret.txt", "good.txt"}), folder.path(), true, *prefix);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.output.find(refusalOf("secret.txt", "Permission denied")), std::string::npos)
      << run.output;
  EXPECT_EQ(readFile(folder / "wing.led"), kGoodFile);
}

// Stations so close together that no spline can be fitted through the section they give: the
// message says so and the stations are chosen again, while the digits stand.
TEST(StationFileFaults, StationsNoSplineFitsThroughAreChosenAgain) {
  ScratchFolder folder;
  folder.write("tiny.txt", "0 1e-45 1\n");
  const ProgramRun run = runProgram({"", "", "5", "tiny.txt", "0", "0", "12", "", "4", "21", "",
                                     "n", "wing.led", ""},
                                    folder.path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::string message =
      " *** NO SECTION CAN BE FITTED THROUGH THESE STATIONS, CHOOSE THEM AGAIN ***\n\n"
      " You Have The Following Options For Coordinate Spacing:\n";
  EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
  // The digits are not asked again: the 4-digit questions stand once in the transcript.
  EXPECT_EQ(run.output.find(" Enter The First Digit Of The 4 Digit Designation?"),
            run.output.rfind(" Enter The First Digit Of The 4 Digit Designation?"));
  EXPECT_NE(readFile(folder / "wing.led").find("      21.       21."), std::string::npos);
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// Files far larger than what they can usefully hold, read in too little address space to hold
// them whole: each is refused with the reason (the name asked again in the dialogue, exit 2 on
// the command line), after reading no more than the stations or answers it may give.
TEST(StationFileFaults, AFileOfAnySizeIsReadWithABound) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
#endif
  const std::string limit = "prlimit --as=2000000000";
  std::string manyLines;
  for (int i = 0; i < 101; ++i) manyLines += "0\n";
  const struct {
    const char* label;
    std::string arguments;  // "" for the dialogue, whose answers name `big` then good.txt
    int exitCode;
    std::string message;  // on standard output for the dialogue, standard error otherwise
    std::string big = "big";
  } cases[] = {
      {"the dialogue", "", 0, refusalOf("big", "value 1 is not a number")},
      // Its reading never ends: the memory map of the reading process, one entry for each page.
      {"the dialogue, /proc/self/pagemap", "", 0,
       refusalOf("/proc/self/pagemap", "value 1 is not a number"), "/proc/self/pagemap"},
      {"--stations", "--stations big 2412", 2, "kestrel: --stations big: value 1 is not a number\n"},
      {"--eppler-cases", "--eppler-cases big -f eppler 2412", 2,
       "kestrel: --eppler-cases big: it is larger than 104857800 bytes, more than 100 answers "
       "can be\n"},
      {"--eppler-cases, a line too many", "--eppler-cases many.txt -f eppler 2412", 2,
       "kestrel: --eppler-cases many.txt: it holds more than 100 lines, more than the questions "
       "ask\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchFolder folder;
    folder.write("good.txt", "0 0.5 1\n");
    folder.write("many.txt", manyLines);
    std::string answers;
    for (const std::string& answer : answersNaming({c.big, "good.txt"})) answers += answer + "\n";
    folder.write(".answers", answers);
    folder.write("big", "");
    ASSERT_EQ(::truncate((folder / "big").c_str(), 4LL << 30), 0);
    const ProgramRun run = runBinary(folder.path(), limit, c.arguments + " < .answers");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.exitCode == 0) {
      EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output.substr(0, 2000);
      EXPECT_EQ(readFile(folder / "wing.led"), kGoodFile);
    } else {
      EXPECT_TRUE(run.errors.starts_with(c.message)) << run.errors;
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
