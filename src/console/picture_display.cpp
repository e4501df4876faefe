// Showing the preview's graphics screen on each console backend: at a real terminal as
// coloured braille cells on the alternate screen until a key is pressed; in a transcript as
// braille text, without waiting, since nobody is there to press a key.
#include <termios.h>
#include <unistd.h>

#include <string>

#include "console/braille.h"
#include "console/input_reader.h"
#include "console/interrupt.h"
#include "console/key_sequence.h"
#include "console/terminal.h"
#include "console/terminal_console.h"
#include "console/terminal_size.h"
#include "console/transcript_console.h"
#include "preview/framebuffer.h"

namespace kestrel {
namespace {

constexpr const char* kEnterAlternateScreen = "\x1b[?1049h";  // also saves the cursor
constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";  // also restores the cursor
constexpr const char* kClearScreen = "\x1b[2J";
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
/// How long the rest of a key's byte sequence may take to arrive after its first byte.
constexpr int kSequenceWaitMilliseconds = 30;

// Keys one at a time and unechoed while it lives (Ctrl-C still interrupts); the line mode
// comes back when it goes out of scope.
class KeyMode {
 public:
  KeyMode() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    keys_ = saved_;
    keys_.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys_.c_cc[VMIN] = 1;
    keys_.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &keys_) == 0;
  }
  ~KeyMode() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

  /// The mode set, or nullptr when the terminal's mode could not be changed.
  const termios* keys() const { return active_ ? &keys_ : nullptr; }

 private:
  termios saved_{};
  termios keys_{};
  bool active_ = false;
};

// Waits for one key and consumes all of it; a key whose rest does not come in time ends with
// what came.
void consumeOneKey(InputReader& in) {
  const int first = in.nextByte();
  if (first < 0) return;
  std::string key(1, static_cast<char>(first));
  while (!isWholeKey(key)) {
    const int byte = in.nextByteWithin(kSequenceWaitMilliseconds);
    if (byte < 0) return;
    key += static_cast<char>(byte);
  }
}

}  // namespace

void TerminalConsole::showPicture(const Framebuffer& picture) {
  // Key mode first: a key typed from here on is neither echoed nor lost, and one typed before
  // the picture is up ends it as soon as it is drawn.
  const KeyMode keys;
  setTerminalRestoreOnInterrupt(true, kLeaveAlternateScreen);

  const TerminalSize size = terminalSize();
  const BrailleGrid grid = fitBrailleGrid(size.columns, size.rows);
  picture_ = std::string(kEnterAlternateScreen) + kHideCursor +
             (colours_ ? colourSequence(picture.foreground(), picture.background()) : "\x1b[0m") +
             kClearScreen;
  const std::vector<std::string> lines = renderBraille(
      picture, grid.columns, grid.rows, colours_ ? BrailleColour::Ansi : BrailleColour::None);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    picture_ += cursorSequence(grid.top + static_cast<int>(i) + 1, grid.left + 1);
    picture_ += lines[i];
  }
  send(picture_);
  flush();
  keyMode_ = keys.keys();

  consumeOneKey(standardInput());

  keyMode_ = nullptr;
  picture_.clear();
  // The normal screen comes back with its text and cursor; the colours are sent again since
  // not every terminal keeps them with the cursor.
  send(kLeaveAlternateScreen);
  send(colourState_);
  send(kShowCursor);
  flush();
  setTerminalRestoreOnInterrupt(true);
  // Stopped or resized meanwhile: the screen under the picture lost its scroll region.
  if (screenLost_) {
    screenLost_ = false;
    redraw();
  }
}

void TranscriptConsole::showPicture(const Framebuffer& picture) {
  startLine();
  const BrailleGrid grid = fitBrailleGrid(kScreenColumns, kScreenRows);
  for (const std::string& line :
       renderBraille(picture, grid.columns, grid.rows, BrailleColour::None)) {
    out_.write(line);
    out_.write('\n');
  }
  midLine_ = false;
}

}  // namespace kestrel
