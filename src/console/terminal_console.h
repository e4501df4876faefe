#pragma once
// The full-screen console at a real terminal: ANSI colours, cursor positioning and a scroll
// region, so the window rows really scroll under the fixed title. The terminal is restored
// when the console is destroyed, when a signal ends the program and when Ctrl-Z stops it; when
// the program is continued, the screen is set up again and the question redrawn.

#include <termios.h>

#include <string>
#include <vector>

#include "console/console.h"

namespace kestrel {

class TerminalConsole : public Console {
 public:
  /// Without `colours` (NO_COLOR) the layout stays, but no colour is sent.
  explicit TerminalConsole(bool colours = true);
  ~TerminalConsole() override;

  void write(std::string_view text) override;
  void newLine() override;
  void locate(int row, int column) override;
  void setColours(Colour foreground, Colour background) override;
  void setWindow(int top, int bottom) override;
  void clearWindow() override;
  void hideKeyLine() override {}
  std::optional<std::string> readLine(bool& tooLong) override;
  void showPicture(const Framebuffer& picture) override;

 private:
  /// Text put at a position of the screen: the title, or the line being written.
  struct Placed {
    int row;  // 0: wherever the window's last line is
    int column;
    std::string bytes;  // from its colours on
  };

  void send(std::string_view bytes);
  /// Keeps the line written so far if it was placed, and starts the next one there.
  void endLine(int row, int column);
  void flush();
  /// Sets the screen up again after the program was stopped and continued.
  void redraw();

  bool colours_;
  int windowTop_ = 1;
  int windowBottom_ = kScreenRows;
  termios savedMode_{};
  bool haveSavedMode_ = false;
  /// The colour sequence last sent, sent again when the preview's picture is taken down.
  std::string colourState_;
  /// What stands outside the window (the title), and the line being written.
  std::vector<Placed> placed_;
  Placed line_{0, 1, ""};
  /// While the preview is up: its key mode and the bytes that draw it.
  const termios* keyMode_ = nullptr;
  std::string picture_;
  /// Whether the screen under the picture must be set up again when the picture goes (the
  /// program was stopped or the terminal resized while it stood).
  bool screenLost_ = false;
};

}  // namespace kestrel
