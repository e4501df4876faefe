#include "console/interrupt.h"

#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace kestrel {
namespace {

// Signal handlers can only reach static storage; these hold what the handler must undo.
char restoreSequence[256];
std::size_t restoreLength = 0;
termios savedMode;
volatile sig_atomic_t haveSavedMode = 0;
char fileToRemove[4096];
volatile sig_atomic_t haveFileToRemove = 0;

void onInterrupt(int signalNumber) {
  if (restoreLength > 0) {
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, restoreSequence, restoreLength);
  }
  if (haveSavedMode) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
  if (haveFileToRemove) unlink(fileToRemove);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void copyInto(char* target, std::size_t capacity, std::string_view text, std::size_t& length) {
  length = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
}

const int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

}  // namespace

InterruptsHeld::InterruptsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signalNumber : kHandledSignals) sigaddset(&held, signalNumber);
  sigprocmask(SIG_BLOCK, &held, &saved_);
}

InterruptsHeld::~InterruptsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

void installInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
  // The reader of the transcript going away (a closed pipe) ends the program as usual, but
  // not before the temporary output file is removed.
  sigaction(SIGPIPE, &action, nullptr);
  // A limit on the size of files must show as a failed write (EFBIG) that is reported, not
  // kill the program with its temporary output file left behind.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void setRestoreSequenceOnInterrupt(std::string_view bytes) {
  copyInto(restoreSequence, sizeof restoreSequence, bytes, restoreLength);
}

void setSavedTerminalModeOnInterrupt(const void* savedTermios) {
  haveSavedMode = 0;
  if (savedTermios == nullptr) return;
  std::memcpy(&savedMode, savedTermios, sizeof savedMode);
  haveSavedMode = 1;
}

void setFileToRemoveOnInterrupt(std::string_view path) {
  haveFileToRemove = 0;
  if (path.empty() || path.size() >= sizeof fileToRemove) return;
  std::size_t length = 0;
  copyInto(fileToRemove, sizeof fileToRemove, path, length);
  haveFileToRemove = 1;
}

}  // namespace kestrel
