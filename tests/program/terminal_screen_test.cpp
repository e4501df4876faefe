// The program at a real 80 x 25 terminal: the title, the scrolling window, the restored terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.h"
#include "tmux_session.h"

namespace kestrel::testing {
namespace {

class TerminalScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    folder_ = makeScratchFolder();
  }
  std::string command() const { return TmuxSession::programInFolder(folder_); }
  std::string folder_;
};

TEST_F(TerminalScreen, TitleInBlackOnLightGreyStaysWhileTheWindowScrolls) {
  TmuxSession session(command());
  ASSERT_TRUE(session.waitFor("Reset Constants"));
  EXPECT_EQ(screenRow(session.screen(), 2), "              THE KESTREL v4.5");
  // Black on light grey for the title, light grey on blue around it.
  const std::string coloured = screenRow(session.screenWithColours(), 2);
  EXPECT_NE(coloured.find("\x1b[30m\x1b[47m THE KESTREL v4.5"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[44m"), std::string::npos) << coloured;
  EXPECT_EQ(screenRow(session.screen(), 5).substr(0, 20), " Do You Want To Rese");

  // The two menus are longer than the window: it scrolls, the title stays at row 2.
  session.answer("");
  ASSERT_TRUE(session.waitFor("Your Choice [1]"));
  session.answer("");
  ASSERT_TRUE(session.waitFor("Your Choice [4]"));
  const std::string screen = session.screen();
  EXPECT_EQ(screenRow(screen, 2), "              THE KESTREL v4.5");
  EXPECT_EQ(screenRow(screen, 3), "");
  EXPECT_EQ(screenRow(screen, 4), "");
  EXPECT_EQ(screenRow(screen, 24), " Your Choice [4]?");
}

TEST_F(TerminalScreen, LimitsDialogueAndAWholeSessionToTheFile) {
  TmuxSession session(command());
  ASSERT_TRUE(session.waitFor("Reset Constants"));
  session.answer("Y");
  ASSERT_TRUE(session.waitFor("Input Limit To Be Changed"));
  EXPECT_NE(session.screen().find("  1) Number Of Computational Points = 100"), std::string::npos);
  session.answer("");
  ASSERT_TRUE(session.waitFor("Your Choice [1]"));
  for (const char* answer : {"", "", "5", "0", "0", "12", "y", "n", "wing.led", ""}) {
    session.answer(answer);
  }
  ASSERT_TRUE(session.waitFor("EXIT=0"));
  EXPECT_EQ(splitCrLfLines(readFile(folder_ + "/wing.led")).size(), 14u);
}

TEST_F(TerminalScreen, TerminalIsRestoredHoweverTheProgramEnds) {
  struct Ending {
    const char* name;
    std::vector<std::string> answers;  // then the key, if any
    const char* key;
    const char* status;
  } endings[] = {
      {"completed", {"", "", "", "5", "0", "0", "12", "y", "n", "wing.led", ""}, nullptr, "0"},
      {"end of input", {}, "C-d", "1"},
      {"Ctrl-C", {"", ""}, "C-c", "130"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    folder_ = makeScratchFolder();
    TmuxSession session(command());
    ASSERT_TRUE(session.waitFor("Reset Constants"));
    for (const std::string& answer : ending.answers) session.answer(answer);
    if (ending.key != nullptr) session.sendKey(ending.key);
    EXPECT_EQ(session.waitForExitStatus(), ending.status);
    // Cursor shown, no scroll region, the main screen, default colours at the shell prompt.
    EXPECT_EQ(session.query("#{cursor_flag} #{scroll_region_upper} #{scroll_region_lower} "
                            "#{alternate_on}"),
              "1 0 24 0");
    session.answer("echo READY-$((40+2))");
    ASSERT_TRUE(session.waitFor("READY-42"));
    const std::string coloured = session.screenWithColours();
    const std::size_t ready = coloured.rfind("READY-42");
    const std::size_t lineStart = coloured.rfind('\n', ready) + 1;
    EXPECT_EQ(coloured.substr(lineStart, ready - lineStart).find("\x1b[4"), std::string::npos);
    EXPECT_EQ(fileExists(folder_ + "/wing.led"), std::string(ending.status) == "0");
  }
}

TEST_F(TerminalScreen, TooSmallATerminalRunsAsPlainTextWithAMessage) {
  TmuxSession session(command(), 60, 20);
  ASSERT_TRUE(session.waitFor("Reset Constants"));
  const std::string screen = session.screen();
  EXPECT_NE(screen.find("this terminal is 60 x 20;"), std::string::npos) << screen;
  EXPECT_EQ(session.screenWithColours().find("\x1b[44m"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::testing
