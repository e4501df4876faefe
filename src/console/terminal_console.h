#pragma once
// The full-screen console at a real terminal: ANSI colours, cursor positioning and a scroll
// region, so the window rows really scroll under the fixed title. The terminal is restored
// when the console is destroyed and when the program is interrupted.

#include <termios.h>

#include "console/console.h"

namespace kestrel {

class TerminalConsole : public Console {
 public:
  /// `rows` is the terminal's height, used to leave the cursor at its bottom on exit.
  explicit TerminalConsole(int rows);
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
  void send(std::string_view bytes);
  void flush();

  int rows_;
  int windowTop_ = 1;
  int windowBottom_ = 25;
  termios savedMode_{};
  bool haveSavedMode_ = false;
  std::string pending_;
  /// The colour sequence last sent, sent again when the preview's picture is taken down.
  std::string colours_;
};

}  // namespace kestrel
