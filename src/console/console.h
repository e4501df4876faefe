#pragma once
// The text console the dialogue talks to. Backends: the terminal (ANSI), the transcript (plain
// text for piped answers) and the scripted console of the tests.

#include <optional>
#include <string>
#include <string_view>

#include "preview/colour.h"

namespace kestrel {

class Framebuffer;

/// The text screen the dialogue is laid out for; the terminal assumed when its size cannot be
/// read, and the size of the preview's picture in a transcript.
constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

/// Rows and columns are 1-based, as on the 80 x 25 text screen.
class Console {
 public:
  virtual ~Console() = default;

  /// Writes text at the cursor; the cursor moves past it.
  virtual void write(std::string_view text) = 0;
  /// Ends the current line; at the bottom of the text window the window scrolls.
  virtual void newLine() = 0;
  /// Moves the cursor to a row and column of the screen.
  virtual void locate(int row, int column) = 0;
  virtual void setColours(Colour foreground, Colour background) = 0;
  /// Limits scrolling to rows top..bottom; the cursor goes to the window's first row.
  virtual void setWindow(int top, int bottom) = 0;
  /// Clears the text window in the background colour; the cursor goes to its first row.
  virtual void clearWindow() = 0;
  /// Hides the function-key label line at the bottom of the screen.
  virtual void hideKeyLine() = 0;
  /// Reads one answer line without its line end; nullopt at end of input (an empty line is "").
  /// A line longer than the answer limit is returned cut to it with `tooLong` set.
  virtual std::optional<std::string> readLine(bool& tooLong) = 0;
  /// Shows a finished graphics screen and, where someone can press one, waits for a key.
  virtual void showPicture(const Framebuffer& picture) = 0;

  /// Writes text and ends the line.
  void writeLine(std::string_view text) {
    write(text);
    newLine();
  }
};

/// Thrown when the input ends before the dialogue does.
struct EndOfInput {};

/// Thrown when reading the answers fails (a closed or unreadable input, a terminal that went
/// away): the system's reason.
struct InputFailure {
  std::string reason;
};

}  // namespace kestrel
