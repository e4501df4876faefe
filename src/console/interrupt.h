#pragma once
// What Ctrl-C (SIGINT) or SIGTERM must undo before the program dies: the terminal's state and
// a temporary output file that was never completed. Everything here is async-signal-safe.

#include <string_view>

namespace kestrel {

/// Installs the SIGINT and SIGTERM handlers (once).
void installInterruptHandlers();

/// Bytes written to standard output when interrupted (the terminal's restore sequence).
void setRestoreSequenceOnInterrupt(std::string_view bytes);

/// Restores the saved terminal line mode of standard input when interrupted.
void setSavedTerminalModeOnInterrupt(const void* savedTermios);

/// A file removed when interrupted; an empty path clears it.
void setFileToRemoveOnInterrupt(std::string_view path);

}  // namespace kestrel
