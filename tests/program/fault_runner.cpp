/*
 * Starts the program under test as a child process and collects what it prints and leaves behind.
 * InteractiveRun forks the binary onto two pipes and gathers its output in one growing string,
 * which both the wait for a prompt and the final wait fill through readSome. The final wait closes
 * the input, drains the output and then reaps the child, in that order. The other functions
 * prepare scratch folders and turn folder contents and text differences into short printable
 * messages.
 */
#include "fault_runner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

// Names are compared relative to the listed folder, so a .stdout inside a sub-folder is still
// reported.
bool isRunnerFile(const std::string& name) {
  return name == ".answers" || name == ".stdout" || name == ".stderr";
}

/// Printable form of a piece of text: control and non-ASCII bytes as \xNN.
std::string visible(const std::string& text, std::size_t from, std::size_t length) {
  std::string shown;
  for (std::size_t i = from; i < text.size() && i < from + length; ++i) {
    // Unsigned, so that byte 0xe9 prints as \xe9 and not sign-extended.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      shown += "\\n";
    } else if (c < 0x20 || c >= 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      shown += code;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

/// Reads what is available on `fd` into `text`, waiting at most `milliseconds`; false at the
/// end of the stream.
bool readSome(int fd, std::string& text, int milliseconds) {
  pollfd ready{fd, POLLIN, 0};
  const int events = ::poll(&ready, 1, milliseconds);
  // True means only that the stream may go on: a timeout or an interrupted call adds no text but
  // is not the end.
  if (events <= 0) return events == 0 || errno == EINTR;
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0) return n < 0 && errno == EINTR;
  text.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(makeScratchFolder()) {}

ScratchFolder::~ScratchFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::optional<std::string> unprivilegedPrefix(const std::string& folder) {
  if (::geteuid() != 0) return std::string();
  ::chmod(folder.c_str(), 0777);
  const std::string prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  // Tries the prefix for real, since setpriv may be missing or refused, or the folder or binary
  // may be out of that user's reach.
  const std::string probe = "cd '" + folder + "' && " + prefix + " test -w . && " + prefix +
                            " test -x '" KESTREL_BINARY "'";
  if (std::system(probe.c_str()) != 0) return std::nullopt;
  return prefix;
}

std::map<std::string, std::string> folderContents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  std::error_code error;
  // An error ends the walk, so a folder that cannot be opened gives an empty map.
  for (auto it = fs::recursive_directory_iterator(folder, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().lexically_relative(folder).string();
    if (isRunnerFile(name)) continue;
    if (it->is_directory()) {
      contents[name + "/"] = "";
    } else {
      contents[name] = readFile(it->path().string());
    }
  }
  return contents;
}

std::string namesOf(const std::map<std::string, std::string>& contents) {
  std::string names;
  for (const auto& [name, text] : contents) {
    names += (names.empty() ? "" : ", ") + visible(name, 0, 80) + " (" +
             std::to_string(text.size()) + " bytes)";
  }
  return names.empty() ? "(nothing)" : names;
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  if (at == expected.size() && at == actual.size()) return "the texts are equal";
  // Shows up to 60 bytes before the difference: at byte 100 the excerpt covers bytes 40 to 199. If
  // one text is a prefix of the other, the difference is at the shorter length.
  const std::size_t from = at > 60 ? at - 60 : 0;
  return "first difference at byte " + std::to_string(at) + " (lengths " +
         std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         ")\n  expected: ..." + visible(expected, from, 160) + "\n  actual:   ..." +
         visible(actual, from, 160);
}

InteractiveRun::InteractiveRun(const std::string& folder, long fileSizeLimit,
                               const std::vector<int>& ignoredSignals) {
  int toChild[2];
  int fromChild[2];
  // Close-on-exec keeps the child from holding the write end of its own input, which would hide
  // the end of input from it; the copies made by dup2 stay open across the exec.
  if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
  // A program that ends early must show in its status, not kill the tests when they write to
  // its input; the program itself starts with the usual disposition.
  ::signal(SIGPIPE, SIG_IGN);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    // Ignored signals stay ignored across exec. This follows the SIGPIPE reset, so a list naming
    // SIGPIPE wins.
    for (const int signalNumber : ignoredSignals) ::signal(signalNumber, SIG_IGN);
    ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    const std::string errors = folder + "/.stderr";
    // Opened before the chdir, so a relative folder still resolves.
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errorFile >= 0) ::dup2(errorFile, STDERR_FILENO);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    // Set as soft and hard limit; a write beyond it raises SIGXFSZ, or fails with EFBIG if that
    // signal is ignored.
    if (fileSizeLimit >= 0) {
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execl(KESTREL_BINARY, KESTREL_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  input_ = toChild[1];
  outputPipe_ = fromChild[0];
}

InteractiveRun::~InteractiveRun() {
  if (input_ >= 0) ::close(input_);
  // A child already reaped by wait() must not be signalled, as its process number may be in use
  // again.
  if (pid_ > 0 && !waited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (outputPipe_ >= 0) ::close(outputPipe_);
}

void InteractiveRun::send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(input_, text.data() + done, text.size() - done);
    // A program that has ended makes the write fail; the rest of the line is dropped and the end
    // shows in the wait status.
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool InteractiveRun::waitForOutputEnding(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // Tested before reading, against everything read since the start, so a text that already ends
    // the output matches at once.
    if (output_.size() >= text.size() &&
        output_.compare(output_.size() - text.size(), text.size(), text) == 0) {
      return true;
    }
    if (!readSome(outputPipe_, output_, 100)) return false;
  }
  return false;
}

void InteractiveRun::signal(int signalNumber) { ::kill(pid_, signalNumber); }

void InteractiveRun::closeInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

void InteractiveRun::closeOutput() {
  if (outputPipe_ >= 0) ::close(outputPipe_);
  outputPipe_ = -1;
}

int InteractiveRun::wait() {
  closeInput();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunTimeLimit);
  // Drained before waiting for the exit, because a program blocked on a full pipe would not end.
  // Both loops share one deadline.
  while (outputPipe_ >= 0 && std::chrono::steady_clock::now() < deadline &&
         readSome(outputPipe_, output_, 100)) {
  }
  int status = 0;
  // Zero means the child is still running; after the deadline it is killed and the status reports
  // SIGKILL, unless it ended just before.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    ::usleep(10000);
  }
  waited_ = true;
  return status;
}

}  // namespace kestrel::testing
