#include "console/terminal_console.h"

#include <cerrno>
#include <unistd.h>

#include "console/interrupt.h"
#include "console/terminal.h"
#include "console/transcript_console.h"
#include "core/limits.h"

#include <iostream>

namespace kestrel {

TerminalConsole::TerminalConsole(int rows) : rows_(rows) {
  if (tcgetattr(STDIN_FILENO, &savedMode_) == 0) {
    haveSavedMode_ = true;
    setSavedTerminalModeOnInterrupt(&savedMode_);
  }
  setRestoreSequenceOnInterrupt(restoreSequence(rows_));
  installInterruptHandlers();
}

TerminalConsole::~TerminalConsole() {
  if (haveSavedMode_) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode_);
  send(restoreSequence(rows_));
  flush();
  setRestoreSequenceOnInterrupt("");
  setSavedTerminalModeOnInterrupt(nullptr);
}

void TerminalConsole::send(std::string_view bytes) { pending_.append(bytes); }

void TerminalConsole::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

void TerminalConsole::write(std::string_view text) { send(text); }

void TerminalConsole::newLine() { send("\r\n"); }

void TerminalConsole::locate(int row, int column) { send(cursorSequence(row, column)); }

void TerminalConsole::setColours(Colour foreground, Colour background) {
  colours_ = colourSequence(foreground, background);
  send(colours_);
}

void TerminalConsole::setWindow(int top, int bottom) {
  windowTop_ = top;
  windowBottom_ = bottom;
  send("\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r");
  locate(top, 1);
}

void TerminalConsole::clearWindow() {
  // Erasing a line paints it in the current background colour.
  for (int row = windowTop_; row <= windowBottom_; ++row) {
    send(cursorSequence(row, 1) + "\x1b[2K");
  }
  locate(windowTop_, 1);
}

std::optional<std::string> TerminalConsole::readLine(bool& tooLong) {
  send("\x1b[?25h");
  flush();
  // The terminal's line discipline echoes what is typed, so nothing is echoed here.
  return readBoundedLine(std::cin, kMaxAnswerLength, tooLong);
}

}  // namespace kestrel
