#pragma once
// What Ctrl-C (SIGINT), SIGTERM, SIGHUP or SIGPIPE must undo before the program dies: the
// terminal's state and a temporary output file that was never completed. Everything here is
// async-signal-safe.

#include <csignal>
#include <string_view>

namespace kestrel {

/// Installs the SIGINT, SIGTERM, SIGHUP and SIGPIPE handlers (once) and ignores SIGXFSZ, so
/// that writing beyond a file-size limit fails with a reason instead of killing the program.
void installInterruptHandlers();

/// Bytes written to standard output when interrupted (the terminal's restore sequence).
void setRestoreSequenceOnInterrupt(std::string_view bytes);

/// Restores the saved terminal line mode of standard input when interrupted.
void setSavedTerminalModeOnInterrupt(const void* savedTermios);

/// A file removed when interrupted; an empty path clears it.
void setFileToRemoveOnInterrupt(std::string_view path);

/// Holds back the signals handled here while it lives: a signal that comes meanwhile takes
/// effect when it goes, so that what it guards is done whole or not at all.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace kestrel
