#pragma once
// The real binary in a real terminal: a private tmux server, keys sent with send-keys and the
// screen read with capture-pane.

#include <functional>
#include <string>

namespace kestrel::testing {

class TmuxSession {
 public:
  /// Starts `command` through sh in a new detached window of the given size, on a server of
  /// its own (its own socket), without a status line.
  explicit TmuxSession(const std::string& command, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool available();

  /// The command that runs the program in `folder`, then prints "EXIT=<status>" and leaves a
  /// shell open at its prompt. The shell traps Ctrl-C so that it lives on to report; a trap, not
  /// an ignored signal, since the program keeps a signal ignored that it was started with.
  static std::string programInFolder(const std::string& folder);

  /// A shell with job control (Ctrl-Z, fg) in `folder`, its prompt "$ ", and the command that
  /// runs the program there, to be typed at it.
  static std::string jobControlShell(const std::string& folder);
  static std::string programCommand();

  bool started() const { return started_; }
  /// Gives the window a new size, as when the terminal is resized.
  void resize(int columns, int rows);
  /// Types the text literally and then Enter (as a person answering a question).
  void answer(const std::string& text);
  /// Sends tmux key names ("C-c", "Right", "y Enter x", ...).
  void sendKey(const std::string& keys);
  /// A tmux format evaluated for the window ("#{cursor_flag}", ...), without its line end.
  std::string query(const std::string& format);
  /// The screen as plain text, one line per row.
  std::string screen();
  /// The screen with its colour escape sequences.
  std::string screenWithColours();
  /// Waits until `ready` holds for the screen (about 10 s at most); returns the last screen.
  std::string waitUntil(const std::function<bool(const std::string&)>& ready);
  /// Waits until the screen contains `text`; returns the last screen.
  std::string waitForText(const std::string& text);
  /// Whether the screen came to contain `text`.
  bool waitFor(const std::string& text) {
    return waitForText(text).find(text) != std::string::npos;
  }
  /// Waits for the "EXIT=" line of programInFolder; the status, or "" if it never came.
  std::string waitForExitStatus();

 private:
  std::string tmux(const std::string& arguments);
  std::string socket_;
  std::string socketPath_;
  bool started_ = false;
};

/// Row `row` (1-based) of a captured screen.
std::string screenRow(const std::string& screen, int row);

/// The row (1-based) of the last line of a captured screen that contains `text`; 0 for none.
int lastRowWith(const std::string& screen, const std::string& text);

}  // namespace kestrel::testing
