/*
 * Asks the system afresh on every call and keeps no state between calls.
 */
#include "console/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace kestrel {

TerminalSize terminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return {};
  }
  return {size.ws_row, size.ws_col};
}

bool isTerminal(int fd) { return isatty(fd) == 1; }

// Without a terminal there, tcgetpgrp returns -1, which equals no process group, so the result is
// false.
bool isForeground() { return tcgetpgrp(STDOUT_FILENO) == getpgrp(); }

}  // namespace kestrel
