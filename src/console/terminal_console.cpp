#include "console/terminal_console.h"

#include <cerrno>
#include <unistd.h>

#include "console/input_reader.h"
#include "console/interrupt.h"
#include "console/output_writer.h"
#include "console/terminal.h"
#include "console/terminal_size.h"
#include "core/limits.h"

namespace kestrel {
namespace {

/// Positioned texts kept for a redraw; older ones have long been covered.
constexpr std::size_t kMostPlaced = 64;

}  // namespace

TerminalConsole::TerminalConsole(bool colours) : colours_(colours) {
  if (tcgetattr(STDIN_FILENO, &savedMode_) == 0) {
    haveSavedMode_ = true;
    setSavedTerminalModeOnInterrupt(&savedMode_);
  }
  installTerminalHandlers();
  setTerminalRestoreOnInterrupt(true);
  standardInput().setOnContinued([this] { redraw(); });
}

TerminalConsole::~TerminalConsole() {
  standardInput().setOnContinued(nullptr);
  if (haveSavedMode_) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode_);
  // The terminal may have been resized since the start: the cursor goes to its bottom now.
  send(restoreSequence(terminalSize().rows));
  flush();
  setTerminalRestoreOnInterrupt(false);
  setSavedTerminalModeOnInterrupt(nullptr);
}

void TerminalConsole::send(std::string_view bytes) { standardOutput().write(bytes); }

void TerminalConsole::flush() { standardOutput().flush(); }

void TerminalConsole::write(std::string_view text) {
  send(text);
  line_.bytes.append(text);
}

void TerminalConsole::endLine(int row, int column) {
  if (line_.row != 0) {
    if (placed_.size() == kMostPlaced) placed_.erase(placed_.begin());
    placed_.push_back(line_);
  }
  line_ = {row, column, colourState_};
}

void TerminalConsole::newLine() {
  send("\r\n");
  endLine(0, 1);
}

void TerminalConsole::locate(int row, int column) {
  send(cursorSequence(row, column));
  endLine(row, column);
}

void TerminalConsole::setColours(Colour foreground, Colour background) {
  colourState_ = colours_ ? colourSequence(foreground, background)
                          : monochromeSequence(foreground, background);
  send(colourState_);
  line_.bytes.append(colourState_);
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
  std::erase_if(placed_, [&](const Placed& p) {
    return p.row >= windowTop_ && p.row <= windowBottom_;
  });
  locate(windowTop_, 1);
}

std::optional<std::string> TerminalConsole::readLine(bool& tooLong) {
  send("\x1b[?25h");
  flush();
  // The terminal's line discipline echoes what is typed, so nothing is echoed here.
  std::optional<std::string> line = standardInput().readLine(kMaxAnswerLength, tooLong);
  // The Enter that ended the answer began a new line.
  endLine(0, 1);
  return line;
}

void TerminalConsole::redraw() {
  // Continued in the background (bg): drawing would stop the program again. The next
  // continuing in the foreground draws.
  if (!isForeground()) return;
  if (keyMode_ != nullptr) {
    tcsetattr(STDIN_FILENO, TCSANOW, keyMode_);
    send(picture_);
    flush();
    // The scroll region of the screen under the picture is gone too: set up once it is back.
    screenLost_ = true;
    return;
  }
  // The shell wrote over the screen: a clean one in the dialogue's colours, what stood outside
  // the window (the title), the scroll region, and the question that waits for its answer at
  // the window's top.
  send(colourState_ + "\x1b[r\x1b[2J");
  for (const Placed& p : placed_) {
    if (p.row >= windowTop_ && p.row <= windowBottom_) continue;
    send(cursorSequence(p.row, p.column) + p.bytes);
  }
  send("\x1b[" + std::to_string(windowTop_) + ";" + std::to_string(windowBottom_) + "r");
  const int row = line_.row >= windowTop_ && line_.row <= windowBottom_ ? line_.row : windowTop_;
  send(cursorSequence(row, line_.column) + line_.bytes + colourState_ + "\x1b[?25h");
  flush();
}

}  // namespace kestrel
