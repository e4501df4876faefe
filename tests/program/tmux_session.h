#pragma once
// The real binary in a real terminal: a private tmux server, keys sent with send-keys and the
// screen read with capture-pane.

#include <string>

namespace kestrel::testing {

class TmuxSession {
 public:
  /// Starts `command` in a new detached window of the given size on a server of its own.
  TmuxSession(const std::string& command, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool available();

  /// Types the text and then Enter (as a person answering a question).
  void answer(const std::string& text);
  /// Sends one tmux key name ("C-c", "Space", ...).
  void sendKey(const std::string& key);
  /// The screen as plain text, one line per row.
  std::string screen();
  /// The screen with its colour escape sequences.
  std::string screenWithColours();
  /// Waits until the screen contains `text`; false after about `seconds`.
  bool waitFor(const std::string& text, double seconds = 10.0);

 private:
  std::string tmux(const std::string& arguments);
  std::string socket_;
};

/// Row `row` (1-based) of a captured screen.
std::string screenRow(const std::string& screen, int row);

}  // namespace kestrel::testing
