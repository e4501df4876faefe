// The preview in a real terminal: the program runs in a private tmux server of 80 x 25, the
// test types the answers, reads the screen and presses a key. Also the preview in a piped run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_runner.h"
#include "tmux_session.h"

namespace kestrel {
namespace {

using testing::fileExists;
using testing::makeScratchFolder;
using testing::readFile;
using testing::runProgram;
using testing::TmuxSession;

// Answers up to the connect question for a 0012 section of 61 points, redistribution
// bypassed: each with the prompt text that must be on the screen before it is typed.
const std::vector<std::pair<std::string, std::string>> kAnswersToConnect = {
    {"Reset Constants", ""},          {"Your Choice [1]", ""},
    {"Your Choice [4]", ""},          {"How Many Points", "61"},
    {"First Digit", "0"},             {"Second Digit", "0"},
    {"Last Two Digits", "12"},        {"Bypass Point Redistribution", "y"},
    {"View The Airfoil", ""},
};

constexpr const char* kFileNamePrompt = "Enter The Filename For Output Of The Coordinates";

// Braille cells (U+2801 to U+28FF, UTF-8 E2 A0 81 to E2 A3 BF) in a text.
int brailleCells(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (lead == 0xE2 && second >= 0xA0 && second <= 0xA3 && !(second == 0xA0 && third == 0x80)) {
      ++count;
      i += 2;
    }
  }
  return count;
}

// The longest run of braille cells without a blank between them, over all lines.
int longestBrailleRun(const std::string& screen) {
  int longest = 0, run = 0;
  for (std::size_t i = 0; i < screen.size();) {
    if (i + 2 < screen.size() && brailleCells(screen.substr(i, 3)) == 1) {
      longest = std::max(longest, ++run);
      i += 3;
    } else {
      run = 0;
      ++i;
    }
  }
  return longest;
}

// Answers everything up to the connect question, waiting for each prompt.
void answerUpToConnect(TmuxSession& tmux) {
  for (const auto& [prompt, answer] : kAnswersToConnect) {
    const std::string shown = tmux.waitForText(prompt);
    ASSERT_NE(shown.find(prompt), std::string::npos) << "no prompt " << prompt << " in\n" << shown;
    tmux.answer(answer);
  }
  const std::string shown = tmux.waitForText("Connect Points With Lines");
  ASSERT_NE(shown.find("Connect Points With Lines"), std::string::npos) << shown;
}

// Answers the file name and the format, and checks that the run ends well with the file.
void finishRun(TmuxSession& tmux, const std::string& folder) {
  tmux.answer("preview.dat");
  const std::string menu = tmux.waitForText("AutoCAD SCR Format");
  ASSERT_NE(menu.find("AutoCAD SCR Format"), std::string::npos) << menu;
  tmux.answer("1");
  EXPECT_EQ(tmux.waitForExitStatus(), "0");
  // Nothing of the key that ended the preview went into the file name.
  EXPECT_TRUE(fileExists(folder + "/preview.dat"));
}

TEST(PreviewTerminal, ShowsBrailleUntilAKeyThenTheDialogueGoesOn) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed, so no real terminal";
  const std::string folder = makeScratchFolder();
  TmuxSession tmux(TmuxSession::programInFolder(folder));
  ASSERT_TRUE(tmux.started()) << "tmux could not start a session";
  answerUpToConnect(tmux);
  if (HasFatalFailure()) return;
  tmux.answer("y");

  // The section in lines: the chord line runs across most of the picture.
  const std::string picture =
      tmux.waitUntil([](const std::string& s) { return longestBrailleRun(s) >= 50; });
  EXPECT_GE(longestBrailleRun(picture), 50) << picture;
  EXPECT_GE(brailleCells(picture), 150) << picture;
  EXPECT_EQ(picture.find("Connect Points"), std::string::npos) << "not the alternate screen";
  // The picture waits for a key.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(tmux.screen().find(kFileNamePrompt), std::string::npos);

  // A cursor key sends a sequence of bytes; all of it is taken as the one key.
  tmux.sendKey("Right");
  const std::string after = tmux.waitForText(kFileNamePrompt);
  ASSERT_NE(after.find(kFileNamePrompt), std::string::npos) << after;
  EXPECT_EQ(brailleCells(after), 0) << after;
  finishRun(tmux, folder);
}

TEST(PreviewTerminal, AKeyTypedBeforeThePictureEndsItAtOnce) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed, so no real terminal";
  const std::string folder = makeScratchFolder();
  TmuxSession tmux(TmuxSession::programInFolder(folder));
  ASSERT_TRUE(tmux.started()) << "tmux could not start a session";
  answerUpToConnect(tmux);
  if (HasFatalFailure()) return;
  // The answer and the key in one go, before the picture can be drawn.
  tmux.sendKey("y Enter x");
  const std::string after = tmux.waitForText(kFileNamePrompt);
  ASSERT_NE(after.find(kFileNamePrompt), std::string::npos) << after;
  finishRun(tmux, folder);
}

TEST(PreviewTranscript, WritesThePictureAsTextAndReadsNoKey) {
  const std::string folder = makeScratchFolder();
  const testing::ProgramRun run = runProgram(
      {"", "", "", "61", "0", "0", "12", "y", "", "y", "preview.dat", "1"}, folder);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::size_t connect = run.output.find("Connect Points With Lines (Y/N)[N]? y\n");
  const std::size_t fileName = run.output.find(std::string(kFileNamePrompt) + "? preview.dat");
  ASSERT_NE(connect, std::string::npos) << run.output;
  ASSERT_NE(fileName, std::string::npos) << run.output;
  const std::string picture = run.output.substr(connect, fileName - connect);
  EXPECT_GE(longestBrailleRun(picture), 50) << picture;
  EXPECT_EQ(picture.find('\x1b'), std::string::npos) << "no escape sequences in a transcript";
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  EXPECT_NE(readFile(folder + "/preview.dat"), "");
}

}  // namespace
}  // namespace kestrel
