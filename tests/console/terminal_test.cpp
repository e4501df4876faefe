/*
 * Checks when colours are used, how the terminal's size is found and what happens on an ending
 * signal. The size and restore tests share withTerminalOfSize, which swaps the process's standard
 * output for a pseudo-terminal while a body runs and then puts it back. The signal test works in a
 * forked child, which reports through a pipe and by the way it ends.
 */
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "console/interrupt.h"
#include "console/terminal_size.h"

namespace kestrel {
namespace {

// A value of 0 turns colours off like the other texts; an empty value counts as not set.
TEST(Terminal, ColoursUnlessNoColorHasAValue) {
  struct Case {
    const char* noColor;
    bool colours;
  } cases[] = {{nullptr, true}, {"", true}, {"1", false}, {"0", false}, {"yes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noColor ? c.noColor : "(not set)");
    EXPECT_EQ(coloursWanted(c.noColor), c.colours);
  }
}

TEST(Terminal, WithoutColoursTheTitleIsInReverseVideoAndTheRestPlain) {
  struct Case {
    Colour foreground;
    Colour background;
    std::string sequence;
  } cases[] = {
      {Colour::Black, Colour::LightGrey, "\x1b[0;7m"},  // the title
      {Colour::LightGrey, Colour::Blue, "\x1b[0m"},     // the dialogue
      {Colour::White, Colour::Black, "\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence.substr(1));
    EXPECT_EQ(monochromeSequence(c.foreground, c.background), c.sequence);
    // No colour parameter of any kind.
    EXPECT_EQ(c.sequence.find("3"), std::string::npos);
    // The digit 3 begins the foreground codes 30 to 37 and 4 the background codes 40 to 47, so 0;7
    // passes both searches.
    EXPECT_EQ(c.sequence.find("4"), std::string::npos);
  }
}

/// Runs `body` with standard output on a new pseudo-terminal of the given size.
template <typename Body>
void withTerminalOfSize(unsigned short rows, unsigned short columns, Body body) {
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const winsize size{rows, columns, 0, 0};
  ASSERT_EQ(::ioctl(terminal, TIOCSWINSZ, &size), 0);
  // A second descriptor for the old output, since the dup2 below closes STDOUT_FILENO before
  // reusing its number.
  const int savedOutput = ::dup(STDOUT_FILENO);
  ::dup2(terminal, STDOUT_FILENO);
  body();
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  ::close(terminal);
  ::close(master);
}

TEST(TerminalSize, IsReadWhereItCanBeAnd80By25Otherwise) {
  struct Case {
    const char* label;
    unsigned short rows;
    unsigned short columns;
    int expectedRows;
    int expectedColumns;
  } cases[] = {
      {"a large terminal", 50, 132, 50, 132},
      {"a small one", 20, 60, 20, 60},
      {"one that reports no size", 0, 0, 25, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    withTerminalOfSize(c.rows, c.columns, [&] {
      const TerminalSize size = terminalSize();
      EXPECT_EQ(size.rows, c.expectedRows);
      EXPECT_EQ(size.columns, c.expectedColumns);
    });
  }
  // No terminal at all.
  const int savedOutput = ::dup(STDOUT_FILENO);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::dup2(ends[1], STDOUT_FILENO);
  const TerminalSize none = terminalSize();
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  ::close(ends[0]);
  ::close(ends[1]);
  // Checked only once the old output is back, so that a failure message does not go into the pipe.
  EXPECT_EQ(none.rows, 25);
  EXPECT_EQ(none.columns, 80);
}

TEST(Interrupt, ThePreparedRestoreIsTheRestoreSequenceAtTheSizeOfTheMoment) {
  struct Case {
    std::string prefix;
    unsigned short rows;
  } cases[] = {{"", 25}, {"\x1b[?1049l", 25}, {"", 7}, {"\x1b[?1049l", 120}, {"", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    withTerminalOfSize(c.rows, 80, [&] {
      // Called inside the body, while standard output still has this row's size, because the
      // expected bytes are those for c.rows.
      setTerminalRestoreOnInterrupt(true, c.prefix);
      EXPECT_EQ(preparedRestoreBytes(), c.prefix + restoreSequence(c.rows));
    });
  }
  // Switching the restore off must leave no bytes prepared from the last row.
  setTerminalRestoreOnInterrupt(false);
  EXPECT_EQ(preparedRestoreBytes(), "");
}

// The write end of the pipe through which the clean-up shows that it ran.
int cleanUpReport = -1;

TEST(Interrupt, AnEndingSignalRunsTheRegisteredCleanUpAndStillEndsTheProgram) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // The signal has to end a process, so a child takes it and the test program lives on.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    // Set before the signal is sent, since the clean-up captures nothing and finds the descriptor
    // here.
    cleanUpReport = ends[1];
    setInterruptCleanup([] { [[maybe_unused]] const ssize_t n = ::write(cleanUpReport, "c", 1); });
    installInterruptHandlers();
    ::kill(::getpid(), SIGTERM);
    ::_exit(0);
  }
  ::close(ends[1]);
  char report = 0;
  // With the parent's write end closed, a child that dies without reporting makes this return 0
  // instead of blocking.
  const ssize_t got = ::read(ends[0], &report, 1);
  ::close(ends[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(report, 'c');
  // A child that outlived the signal would reach _exit(0), and WIFSIGNALED would be false.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
}  // namespace kestrel
