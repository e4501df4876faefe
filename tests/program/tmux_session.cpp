/*
 * Drives a terminal program inside a private tmux server by composing shell command lines. Actions
 * on a session pass through one helper, which runs the tmux client on that session's socket and
 * returns what it printed. Construction starts the server with a session called "main", then asks
 * for the socket path, which both shows that the start worked and tells the destructor which file
 * to remove. Results are read by capturing the pane repeatedly until a condition holds or time
 * runs out.
 */
#include "tmux_session.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace kestrel::testing {
namespace {

constexpr const char* kExitMarker = "EXIT=";

std::string quote(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string capture(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

}  // namespace

bool TmuxSession::available() { return std::system("command -v tmux > /dev/null 2>&1") == 0; }

std::string TmuxSession::programInFolder(const std::string& folder) {
  // If cd fails, the program is skipped and the status printed is that of cd. The final exec sh
  // keeps the pane alive, so the marker can still be captured.
  return "trap : INT; cd " + quote(folder) + " && '" KESTREL_BINARY "'; echo \"" +
         kExitMarker + "$?\"; exec sh";
}

std::string TmuxSession::jobControlShell(const std::string& folder) {
  return "cd " + quote(folder) + " && PS1='$ ' exec sh -i";
}

std::string TmuxSession::programCommand() { return "'" KESTREL_BINARY "'"; }

void TmuxSession::resize(int columns, int rows) {
  tmux("resize-window -t main -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

TmuxSession::TmuxSession(const std::string& command, int columns, int rows)
    : socket_("kestrel-test-" + std::to_string(getpid()) + "-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {
  // Two shells parse the command, popen's and the one in the pane, hence the extra quoting. The
  // escaped semicolon reaches tmux itself and separates its two commands.
  tmux("new-session -d -s main -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " " + quote("TERM=xterm-256color; export TERM; " + command) +
       " \\; set -g status off");
  socketPath_ = query("#{socket_path}");
  started_ = !socketPath_.empty();
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
  // tmux leaves its socket file behind.
  if (!socketPath_.empty()) unlink(socketPath_.c_str());
}

std::string TmuxSession::tmux(const std::string& arguments) {
  // The user's own tmux configuration is kept out, and errors are dropped, so a failed call looks
  // like empty output.
  return capture("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxSession::answer(const std::string& text) {
  if (!text.empty()) tmux("send-keys -t main -l " + quote(text));
  tmux("send-keys -t main Enter");
}

// Left unquoted so that the shell splits "y Enter x" into three keys.
void TmuxSession::sendKey(const std::string& keys) { tmux("send-keys -t main " + keys); }

std::string TmuxSession::query(const std::string& format) {
  std::string value = tmux("display-message -p -t main " + quote(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string TmuxSession::screen() { return tmux("capture-pane -p -t main"); }

std::string TmuxSession::screenWithColours() { return tmux("capture-pane -p -e -t main"); }

std::string TmuxSession::waitUntil(const std::function<bool(const std::string&)>& ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string shown = screen();
  // The screen returned after a timeout may not satisfy the condition, so callers check it again.
  while (!ready(shown) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shown = screen();
  }
  return shown;
}

std::string TmuxSession::waitForText(const std::string& text) {
  return waitUntil([&](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

std::string TmuxSession::waitForExitStatus() {
  const std::string shown = waitForText(kExitMarker);
  const std::size_t at = shown.find(kExitMarker);
  if (at == std::string::npos) return "";
  const std::size_t start = at + std::string(kExitMarker).size();
  // With "EXIT=0" at offset 10 and its line end at 16, start is 15 and one character is taken.
  return shown.substr(start, shown.find('\n', start) - start);
}

std::string screenRow(const std::string& screen, int row) {
  std::size_t start = 0;
  for (int i = 1; i < row; ++i) {
    start = screen.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  const std::size_t end = screen.find('\n', start);
  return screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int lastRowWith(const std::string& screen, const std::string& text) {
  int found = 0;
  int row = 1;
  std::size_t start = 0;
  // Later matches overwrite earlier ones: "a" in the lines a, b, a gives 3.
  while (start <= screen.size()) {
    const std::size_t end = screen.find('\n', start);
    const std::string line =
        screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (line.find(text) != std::string::npos) found = row;
    if (end == std::string::npos) break;
    start = end + 1;
    ++row;
  }
  return found;
}

}  // namespace kestrel::testing
