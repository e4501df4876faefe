// Showing the preview's graphics screen on each console backend: at a real terminal as
// coloured braille cells on the alternate screen until a key is pressed; in a transcript as
// braille text, without waiting, since nobody is there to press a key.
#include <istream>
#include <iostream>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/braille.h"
#include "preview/framebuffer.h"
#include "console/interrupt.h"
#include "console/terminal.h"
#include "console/terminal_console.h"
#include "console/transcript_console.h"

namespace kestrel {
namespace {

constexpr const char* kEnterAlternateScreen = "\x1b[?1049h";  // also saves the cursor
constexpr const char* kLeaveAlternateScreen = "\x1b[?1049l";  // also restores the cursor
constexpr const char* kClearScreen = "\x1b[2J";
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";
constexpr int kEscape = 0x1b;
/// How long the rest of a key's byte sequence may take to arrive after its first byte.
constexpr int kSequenceWaitMilliseconds = 30;
/// More parameter bytes than any key sends; a longer run is not one key.
constexpr int kLongestKeySequence = 16;

struct TerminalSize {
  int columns = kPictureColumns;
  int rows = kPictureRows;
};

// The size of the terminal on standard output; 80 x 25 when it cannot be read.
TerminalSize terminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return {size.ws_col, size.ws_row};
}

// Keys one at a time and unechoed while it lives (Ctrl-C still interrupts); the line mode
// comes back when it goes out of scope.
class KeyMode {
 public:
  KeyMode() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios keys = saved_;
    keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &keys) == 0;
  }
  ~KeyMode() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

// Whether another byte is there within the wait: already held by the input buffer, or
// arriving at the terminal.
bool byteArrives(std::streambuf& in, int milliseconds) {
  if (in.in_avail() > 0) return true;
  pollfd terminal{STDIN_FILENO, POLLIN, 0};
  return poll(&terminal, 1, milliseconds) > 0;
}

// Takes the next byte if it comes in time; -1 otherwise.
int nextByte(std::streambuf& in) {
  if (!byteArrives(in, kSequenceWaitMilliseconds)) return -1;
  return in.sbumpc();
}

// Waits for one key and consumes all of it: a single byte, a UTF-8 character, or the escape
// sequence of a function or cursor key (ESC [ parameters final, or ESC O final), so that no
// part of it is left over as the start of the next answer.
void consumeOneKey(std::streambuf& in) {
  const int first = in.sbumpc();
  if (first == std::char_traits<char>::eof()) return;
  if (first == kEscape) {
    const int second = nextByte(in);
    if (second == 'O') {
      nextByte(in);
    } else if (second == '[') {
      // Parameter bytes up to the final byte, one of @ to ~.
      int byte = nextByte(in);
      for (int length = 0; byte != -1 && !(byte >= 0x40 && byte <= 0x7e) &&
                           length < kLongestKeySequence; ++length) {
        byte = nextByte(in);
      }
    }
    return;
  }
  const int continuationBytes = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
  for (int i = 0; i < continuationBytes; ++i) nextByte(in);
}

}  // namespace

void TerminalConsole::showPicture(const Framebuffer& picture) {
  // Key mode first: a key typed from here on is neither echoed nor lost, and one typed before
  // the picture is up ends it as soon as it is drawn.
  const KeyMode keys;
  setRestoreSequenceOnInterrupt(std::string(kLeaveAlternateScreen) + restoreSequence(rows_));

  const TerminalSize size = terminalSize();
  const BrailleGrid grid = fitBrailleGrid(size.columns, size.rows);
  send(kEnterAlternateScreen);
  send(kHideCursor);
  send(colourSequence(picture.foreground(), picture.background()));
  send(kClearScreen);
  const std::vector<std::string> lines =
      renderBraille(picture, grid.columns, grid.rows, BrailleColour::Ansi);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    send(cursorSequence(grid.top + static_cast<int>(i) + 1, grid.left + 1));
    send(lines[i]);
  }
  flush();

  consumeOneKey(*std::cin.rdbuf());

  // The normal screen comes back with its text and cursor; the colours are sent again since
  // not every terminal keeps them with the cursor.
  send(kLeaveAlternateScreen);
  send(colours_);
  send(kShowCursor);
  flush();
  setRestoreSequenceOnInterrupt(restoreSequence(rows_));
}

void TranscriptConsole::showPicture(const Framebuffer& picture) {
  startLine();
  const BrailleGrid grid = fitBrailleGrid(kPictureColumns, kPictureRows);
  for (const std::string& line :
       renderBraille(picture, grid.columns, grid.rows, BrailleColour::None)) {
    out_ << line << '\n';
  }
  midLine_ = false;
}

}  // namespace kestrel
