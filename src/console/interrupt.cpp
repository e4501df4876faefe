#include "console/interrupt.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminal_size.h"

namespace kestrel {
namespace {

// Signal handlers can only reach static storage; these hold what the handlers must undo.
// The program changes them only with the handled signals held back.
char restorePrefix[64];
std::size_t restorePrefixLength = 0;
volatile sig_atomic_t restoreActive = 0;
char preparedRestore[160];
volatile sig_atomic_t preparedLength = 0;
termios savedMode;
volatile sig_atomic_t haveSavedMode = 0;
int noticeRead = -1;
int noticeWrite = -1;
// Set with the signals held back, so a handler never sees it half written.
InterruptCleanup registeredCleanup = nullptr;
// Clean-ups added for good by other kinds of output (a dataset's unfinished file).
InterruptCleanup addedCleanups[4] = {};
volatile sig_atomic_t addedCleanupCount = 0;

/// Every signal whose default action ends the program. Real-time signals are added at
/// installation, since SIGRTMIN is not a constant.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,    SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGSTKFLT, SIGXCPU,
    SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGSYS,
};

sigset_t collectHandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kEndingSignals) sigaddset(&set, signalNumber);
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    sigaddset(&set, signalNumber);
  }
  sigaddset(&set, SIGTSTP);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

/// Every signal the program handles, held back while any of its handlers runs; formed once,
/// before the first handler is installed.
const sigset_t& handledSignals() {
  static const sigset_t set = collectHandledSignals();
  return set;
}

void append(char* target, std::size_t capacity, std::size_t& length, const char* bytes,
            std::size_t count) {
  if (length + count > capacity) return;
  std::memcpy(target + length, bytes, count);
  length += count;
}

void appendText(char* target, std::size_t capacity, std::size_t& length, const char* text) {
  append(target, capacity, length, text, std::strlen(text));
}

void appendNumber(char* target, std::size_t capacity, std::size_t& length, int value) {
  char digits[12];
  std::size_t count = 0;
  unsigned number = value > 0 ? static_cast<unsigned>(value) : 1u;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0 && count < sizeof digits);
  while (count > 0) append(target, capacity, length, &digits[--count], 1);
}

/// Builds the restore bytes for the terminal's size now, as restoreSequence does. Called from
/// the program with the signals held back, and from the SIGWINCH handler.
void prepareRestore() {
  std::size_t length = 0;
  append(preparedRestore, sizeof preparedRestore, length, restorePrefix, restorePrefixLength);
  appendText(preparedRestore, sizeof preparedRestore, length, "\x1b[0m\x1b[r\x1b[");
  appendNumber(preparedRestore, sizeof preparedRestore, length, terminalSize().rows);
  appendText(preparedRestore, sizeof preparedRestore, length, ";1H\x1b[?25h\r\n");
  preparedLength = static_cast<sig_atomic_t>(length);
}

void restoreTerminalNow() {
  if (restoreActive && preparedLength > 0) {
    std::size_t done = 0;
    const auto length = static_cast<std::size_t>(preparedLength);
    while (done < length) {
      const ssize_t n = ::write(STDOUT_FILENO, preparedRestore + done, length - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  if (haveSavedMode) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

void setDisposition(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  // No other handled signal may run in the middle of a handler.
  action.sa_mask = handledSignals();
  sigaction(signalNumber, &action, nullptr);
}

/// Whether the program may take the signal over: not when it was started with the signal
/// ignored, nor when something else (a sanitizer's runtime, say) handles it already.
bool isDefault(int signalNumber) {
  struct sigaction current {};
  if (sigaction(signalNumber, nullptr, &current) != 0) return false;
  return !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL;
}

void onEndingSignal(int signalNumber) {
  restoreTerminalNow();
  if (registeredCleanup != nullptr) registeredCleanup();
  for (sig_atomic_t i = 0; i < addedCleanupCount; ++i) addedCleanups[i]();
  // Held back while this handler runs; when it returns, the default action ends the program.
  setDisposition(signalNumber, SIG_DFL, 0);
  raise(signalNumber);
}

void onSuspend(int) {
  const int savedErrno = errno;
  restoreTerminalNow();
  // Stops as Ctrl-Z would have without this handler; runs on here when continued.
  setDisposition(SIGTSTP, SIG_DFL, 0);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  raise(SIGTSTP);
  setDisposition(SIGTSTP, onSuspend, SA_RESTART);
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  if (noticeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(noticeWrite, "c", 1);
  }
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  if (restoreActive) prepareRestore();
  // A resize resets the terminal's scroll region: the screen is set up again, as after a stop.
  if (noticeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(noticeWrite, "w", 1);
  }
  errno = savedErrno;
}

}  // namespace

InterruptsHeld::InterruptsHeld() {
  const sigset_t held = handledSignals();
  sigprocmask(SIG_BLOCK, &held, &saved_);
}

InterruptsHeld::~InterruptsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

void installInterruptHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signalNumber : kEndingSignals) {
    if (isDefault(signalNumber)) setDisposition(signalNumber, onEndingSignal, 0);
  }
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    if (isDefault(signalNumber)) setDisposition(signalNumber, onEndingSignal, 0);
  }
  ignoreFileSizeSignal();
}

void ignoreFileSizeSignal() {
  // A limit on the size of files must show as a failed write (EFBIG) that is reported, not
  // kill the program.
  setDisposition(SIGXFSZ, SIG_IGN, 0);
}

bool endingSignalPending() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  // A held signal that is ignored stays pending until it is let through, and is then dropped.
  const auto ends = [&](int signalNumber) {
    if (sigismember(&pending, signalNumber) != 1) return false;
    struct sigaction current {};
    return sigaction(signalNumber, nullptr, &current) == 0 &&
           ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_IGN);
  };
  for (const int signalNumber : kEndingSignals) {
    if (ends(signalNumber)) return true;
  }
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber) {
    if (ends(signalNumber)) return true;
  }
  return false;
}

void installTerminalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  installInterruptHandlers();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    noticeRead = ends[0];
    noticeWrite = ends[1];
  }
  if (isDefault(SIGTSTP)) setDisposition(SIGTSTP, onSuspend, SA_RESTART);
  setDisposition(SIGCONT, onContinue, SA_RESTART);
  setDisposition(SIGWINCH, onResize, SA_RESTART);
}

void setInterruptCleanup(InterruptCleanup cleanup) {
  const InterruptsHeld held;
  registeredCleanup = cleanup;
}

bool addInterruptCleanup(InterruptCleanup cleanup) {
  const InterruptsHeld held;
  constexpr sig_atomic_t kRoom = sizeof addedCleanups / sizeof addedCleanups[0];
  if (cleanup == nullptr || addedCleanupCount == kRoom) return false;
  addedCleanups[addedCleanupCount] = cleanup;
  addedCleanupCount = addedCleanupCount + 1;
  return true;
}

void setTerminalRestoreOnInterrupt(bool active, std::string_view prefix) {
  const InterruptsHeld held;
  restorePrefixLength = prefix.size() < sizeof restorePrefix ? prefix.size() : 0;
  std::memcpy(restorePrefix, prefix.data(), restorePrefixLength);
  prepareRestore();
  restoreActive = active ? 1 : 0;
}

void setSavedTerminalModeOnInterrupt(const void* savedTermios) {
  const InterruptsHeld held;
  haveSavedMode = 0;
  if (savedTermios == nullptr) return;
  std::memcpy(&savedMode, savedTermios, sizeof savedMode);
  haveSavedMode = 1;
}

std::string preparedRestoreBytes() {
  const InterruptsHeld held;
  if (!restoreActive) return "";
  return std::string(preparedRestore, static_cast<std::size_t>(preparedLength));
}

int continuedNotice() { return noticeRead; }

bool takeContinuedNotice() {
  if (noticeRead < 0) return false;
  bool continued = false;
  char bytes[64];
  while (::read(noticeRead, bytes, sizeof bytes) > 0) continued = true;
  return continued;
}

}  // namespace kestrel
