// The program at a real 80 x 25 terminal: the title, the scrolling window, the restored terminal.
#include <gtest/gtest.h>

#include <regex>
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

/// Answers up to the preview's picture: a 0012 section at 61 points, drawn with lines.
const std::vector<std::string> kAnswersToPicture = {"", "", "", "61", "0", "0", "12", "y", "",
                                                    "y"};

/// Types at the shell a command that prints the terminal's line mode and echo flags.
const char* const kModesCommand =
    "stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo | tr '\\n' ' '; echo MODES";

/// Cursor shown, no scroll region, the main screen, line mode and echo at the shell prompt.
void expectShellTerminal(TmuxSession& session) {
  EXPECT_EQ(session.query("#{cursor_flag} #{scroll_region_upper} #{scroll_region_lower} "
                          "#{alternate_on}"),
            "1 0 24 0");
  session.answer(kModesCommand);
  EXPECT_TRUE(session.waitFor("icanon echo MODES")) << session.screen();
}

TEST_F(TerminalScreen, TerminalIsRestoredHoweverTheProgramEnds) {
  struct Ending {
    const char* name;
    std::vector<std::string> answers;  // then the key, if any
    bool atPicture;                    // the key comes while the preview's picture is up
    const char* key;
    const char* status;
  } endings[] = {
      {"completed", {"", "", "", "5", "0", "0", "12", "y", "n", "wing.led", ""}, false, nullptr,
       "0"},
      {"end of input", {}, false, "C-d", "1"},
      {"Ctrl-C", {"", ""}, false, "C-c", "130"},
      {"Ctrl-\\ in the dialogue", {"", ""}, false, "'C-\\'", "131"},
      {"Ctrl-C at the preview", kAnswersToPicture, true, "C-c", "130"},
      {"Ctrl-\\ at the preview", kAnswersToPicture, true, "'C-\\'", "131"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    folder_ = makeScratchFolder();
    TmuxSession session(command());
    ASSERT_TRUE(session.waitFor("Reset Constants"));
    for (const std::string& answer : ending.answers) session.answer(answer);
    if (ending.atPicture) {
      session.waitUntil([&](const std::string&) { return session.query("#{alternate_on}") == "1"; });
      ASSERT_EQ(session.query("#{alternate_on} #{cursor_flag}"), "1 0");
    }
    if (ending.key != nullptr) session.sendKey(ending.key);
    EXPECT_EQ(session.waitForExitStatus(), ending.status);
    expectShellTerminal(session);
    session.answer("echo READY-$((40+2))");
    ASSERT_TRUE(session.waitFor("READY-42"));
    const std::string coloured = session.screenWithColours();
    const std::size_t ready = coloured.rfind("READY-42");
    const std::size_t lineStart = coloured.rfind('\n', ready) + 1;
    EXPECT_EQ(coloured.substr(lineStart, ready - lineStart).find("\x1b[4"), std::string::npos);
    EXPECT_EQ(fileExists(folder_ + "/wing.led"), std::string(ending.status) == "0");
  }
}

TEST_F(TerminalScreen, CtrlZGivesTheShellItsTerminalAndFgTakesTheRunUpAgain) {
  struct Stop {
    const char* where;
    std::vector<std::string> answers;  // before Ctrl-Z
    bool atPicture;
  } stops[] = {
      {"at the family question", {""}, false},
      {"at the preview", kAnswersToPicture, true},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.where);
    folder_ = makeScratchFolder();
    TmuxSession session(TmuxSession::jobControlShell(folder_));
    ASSERT_TRUE(session.waitFor("$"));
    session.answer(TmuxSession::programCommand());
    ASSERT_TRUE(session.waitFor("Reset Constants"));
    for (const std::string& answer : stop.answers) session.answer(answer);
    if (stop.atPicture) {
      session.waitUntil([&](const std::string&) { return session.query("#{alternate_on}") == "1"; });
      ASSERT_EQ(session.query("#{alternate_on}"), "1");
    } else {
      ASSERT_TRUE(session.waitFor("Your Choice [1]?"));
    }

    session.sendKey("C-z");
    ASSERT_TRUE(session.waitFor("Stopped")) << session.screen();
    // The shell prompt is at the bottom of a whole screen, outside any scroll region.
    expectShellTerminal(session);
    EXPECT_EQ(lastRowWith(session.screen(), "MODES"), 24) << session.screen();

    session.answer("fg");
    if (stop.atPicture) {
      // The picture again, in key mode: one key takes it down.
      session.waitUntil([&](const std::string&) { return session.query("#{alternate_on}") == "1"; });
      EXPECT_EQ(session.query("#{alternate_on} #{cursor_flag}"), "1 0");
      EXPECT_EQ(session.screen().find("MODES"), std::string::npos);
      session.sendKey("Right");
    } else {
      // The title, the scroll region and the question at the window's top. The stopped
      // screen already shows the question further down, so wait for it at the top.
      const std::string screen = session.waitUntil(
          [](const std::string& shown) { return screenRow(shown, 5) == " Your Choice [1]?"; });
      EXPECT_EQ(screenRow(screen, 2), "              THE KESTREL v4.5") << screen;
      EXPECT_EQ(screenRow(screen, 5), " Your Choice [1]?") << screen;
      EXPECT_EQ(screen.find("MODES"), std::string::npos) << screen;
      EXPECT_EQ(session.query("#{scroll_region_upper} #{scroll_region_lower}"), "4 23");
      for (const char* answer : {"", "", "61", "0", "0", "12", "y", "n"}) session.answer(answer);
    }
    ASSERT_TRUE(session.waitFor("Enter The Filename")) << session.screen();
    session.answer("wing.led");
    ASSERT_TRUE(session.waitFor("AutoCAD SCR Format"));
    session.answer("1");
    session.answer("echo EXIT=$?");
    EXPECT_TRUE(session.waitFor("EXIT=0")) << session.screen();
    EXPECT_EQ(splitCrLfLines(readFile(folder_ + "/wing.led")).size(), 126u);
  }
}

// A resize resets the terminal's scroll region, and so does the restoring of the terminal for
// a stop: after either, in the dialogue or at the preview, the region is set up again, so that
// the fixed title stays where it is while the window scrolls.
TEST_F(TerminalScreen, TheScrollRegionIsSetUpAgainAfterAResizeOrAStop) {
  struct Event {
    const char* what;
    std::vector<std::string> answers;  // before the event
    bool atPicture;
    bool stop;  // Ctrl-Z and fg; a resize otherwise
  } events[] = {
      {"a resize at the family question", {""}, false, false},
      {"a resize at the preview", kAnswersToPicture, true, false},
      {"Ctrl-Z and fg at the preview", kAnswersToPicture, true, true},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(event.what);
    folder_ = makeScratchFolder();
    TmuxSession session(TmuxSession::jobControlShell(folder_));
    ASSERT_TRUE(session.waitFor("$"));
    session.answer(TmuxSession::programCommand());
    ASSERT_TRUE(session.waitFor("Reset Constants"));
    const auto pictureIsUp = [&](const std::string&) {
      return session.query("#{alternate_on}") == "1";
    };
    for (const std::string& answer : event.answers) session.answer(answer);
    if (event.atPicture) {
      session.waitUntil(pictureIsUp);
      ASSERT_EQ(session.query("#{alternate_on}"), "1");
    } else {
      ASSERT_TRUE(session.waitFor("Your Choice [1]?"));
    }
    if (event.stop) {
      session.sendKey("C-z");
      ASSERT_TRUE(session.waitFor("Stopped")) << session.screen();
      session.answer("fg");
      session.waitUntil(pictureIsUp);
    } else {
      session.resize(80, 30);
      ASSERT_EQ(session.query("#{window_height}"), "30");
    }
    if (!event.atPicture) {
      // The question waits at the top of the window under the title.
      const std::string screen = session.waitUntil([&](const std::string&) {
        return session.query("#{scroll_region_upper} #{scroll_region_lower}") == "4 23";
      });
      EXPECT_EQ(session.query("#{scroll_region_upper} #{scroll_region_lower}"), "4 23");
      EXPECT_EQ(screenRow(screen, 2), "              THE KESTREL v4.5") << screen;
      continue;
    }
    session.sendKey("Right");
    ASSERT_TRUE(session.waitFor("Enter The Filename")) << session.screen();
    // The window from the first row to the one above the key line, as before the picture.
    EXPECT_EQ(session.query("#{alternate_on} #{scroll_region_upper} #{scroll_region_lower}"),
              "0 0 23");
  }
}

TEST_F(TerminalScreen, TheTerminalIsRestoredAtTheSizeItHasWhenTheRunEnds) {
  struct Ending {
    const char* name;
    std::vector<std::string> answers;
    const char* key;
  } endings[] = {
      {"completed", {"", "", "5", "0", "0", "12", "y", "n", "wing.led", ""}, nullptr},
      {"Ctrl-C", {""}, "C-c"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    folder_ = makeScratchFolder();
    TmuxSession session(command());
    ASSERT_TRUE(session.waitFor("Reset Constants"));
    session.answer("");
    ASSERT_TRUE(session.waitFor("Your Choice [1]"));
    session.resize(80, 30);
    ASSERT_EQ(session.query("#{window_height}"), "30");
    for (const std::string& answer : ending.answers) session.answer(answer);
    if (ending.key != nullptr) session.sendKey(ending.key);
    ASSERT_NE(session.waitForExitStatus(), "");
    // The cursor was left on the bottom row: the status line and the prompt after it end the
    // screen, instead of standing in its middle at the old bottom row.
    const std::string screen = session.screen();
    EXPECT_GE(lastRowWith(screen, "EXIT="), 29) << screen;
  }
}

TEST_F(TerminalScreen, NoColorKeepsTheLayoutAndSendsNoColour) {
  TmuxSession plain("NO_COLOR=1; export NO_COLOR; " + command());
  TmuxSession coloured(command());
  for (TmuxSession* session : {&plain, &coloured}) {
    ASSERT_TRUE(session->waitFor("Reset Constants"));
    session->answer("");
    ASSERT_TRUE(session->waitFor("Your Choice [1]"));
    session->answer("");
    ASSERT_TRUE(session->waitFor("Your Choice [4]"));
  }
  EXPECT_EQ(plain.screen(), coloured.screen());
  // No colour of any kind: neither of the sixteen nor of a palette (the default colours, 39
  // and 49, tmux writes itself).
  const std::string shown = plain.screenWithColours();
  const std::regex colour("\x1b\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])[;m]");
  EXPECT_FALSE(std::regex_search(shown, colour)) << shown;
  EXPECT_TRUE(std::regex_search(coloured.screenWithColours(), colour));
  // The title stands out in reverse video.
  EXPECT_NE(screenRow(shown, 2).find("\x1b[7m THE KESTREL v4.5"), std::string::npos)
      << screenRow(shown, 2);
}

TEST_F(TerminalScreen, ATerminalThatCannotBeReadEndsTheRunWithItsReason) {
  // A background job that may not stop for reading its terminal reads EIO there.
  TmuxSession session(TmuxSession::jobControlShell(folder_));
  ASSERT_TRUE(session.waitFor("$"));
  session.answer("trap '' TTIN; " + TmuxSession::programCommand() +
                 " > out.txt 2> err.txt & wait $!; echo EXIT=$?");
  EXPECT_TRUE(session.waitFor("EXIT=1")) << session.screen();
  EXPECT_EQ(readFile(folder_ + "/err.txt"),
            "kestrel: cannot read the answers: Input/output error; no file was written.\n");
  EXPECT_NE(readFile(folder_ + "/out.txt").find("Reset Constants"), std::string::npos);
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
