#pragma once
// What a signal must undo before the program dies or stops: the terminal's state and whatever
// a layer above registered as its clean-up (the files module's temporary output file that was
// never completed). The handlers only write prepared bytes from static storage and make
// async-signal-safe calls; the work of setting the screen up again after a stop is left to the
// program, told through a pipe.

#include <csignal>
#include <string>
#include <string_view>

namespace kestrel {

/// Installs the handlers (once): every signal whose default action ends the program restores
/// the terminal and runs the registered clean-up, then ends the program as that signal would.
/// SIGXFSZ is ignored, so that writing beyond a file-size limit fails with a reason instead.
/// A signal that the program was started with ignored (as nohup does) stays ignored.
void installInterruptHandlers();

/// Ignores SIGXFSZ alone, as installInterruptHandlers does: all that a run without a terminal
/// needs at start, since its temporary file is made with the signals held back.
void ignoreFileSizeSignal();

/// Whether a signal that ends the program (and that it does not ignore) is waiting while the
/// signals are held back.
bool endingSignalPending();

/// Installs the handlers of a full-screen terminal (once): Ctrl-Z (SIGTSTP) restores the
/// terminal before the program stops, SIGCONT tells the program through continuedNotice to set
/// the screen up again, SIGWINCH keeps the restore sequence at the terminal's new size.
void installTerminalHandlers();

/// What an ending signal runs after restoring the terminal; it must be async-signal-safe.
using InterruptCleanup = void (*)();

/// Registers the clean-up that an ending signal runs (nullptr for none); one at a time.
void setInterruptCleanup(InterruptCleanup cleanup);

/// Adds a clean-up that every ending signal runs from then on, beside the registered one (a
/// few at most); false when there is no room for it.
bool addInterruptCleanup(InterruptCleanup cleanup);

/// Makes the handlers restore the terminal: `prefix` (leaving the alternate screen, say), then
/// restoreSequence at the terminal's size at that moment. Off again with `active` false.
void setTerminalRestoreOnInterrupt(bool active, std::string_view prefix = "");

/// Restores the saved terminal line mode of standard input when interrupted or stopped.
void setSavedTerminalModeOnInterrupt(const void* savedTermios);

/// The bytes a signal would send to the terminal now (empty when there is nothing to restore).
std::string preparedRestoreBytes();

/// A descriptor that becomes readable when the program was continued after a stop or the
/// terminal was resized (either way the screen must be set up again); -1 before
/// installTerminalHandlers.
int continuedNotice();
/// Whether the program was continued or resized since the last call (and takes the notice).
bool takeContinuedNotice();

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
