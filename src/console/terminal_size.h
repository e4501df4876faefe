#pragma once
// What the system says of the terminal: its size and whether a descriptor is one.

#include "console/terminal.h"

namespace kestrel {

struct TerminalSize {
  int rows = kScreenRows;
  int columns = kScreenColumns;
};

/// The size of the terminal on standard output, or 80 x 25 when it cannot be read (no
/// terminal there, or one that reports no size). Safe to call in a signal handler.
TerminalSize terminalSize();

/// Whether the descriptor is a terminal.
bool isTerminal(int fd);

/// Whether the program is in the terminal's foreground, so that it may draw there and change
/// the terminal's mode without being stopped for it.
bool isForeground();

}  // namespace kestrel
