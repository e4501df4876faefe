#pragma once
// Decisions about the terminal, as pure functions the tests can pin, and the ANSI sequences
// the terminal console sends.

#include <string>

#include "console/console.h"

namespace kestrel {

/// The smallest terminal the screen layout fits.
constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

enum class Backend {
  Terminal,        // full screen: colours, title, scrolling window
  PlainTerminal,   // a person at a terminal too small or too dumb: plain text, no echo
  Transcript       // answers piped in: plain text, answers echoed
};

/// Chooses the backend from what the environment says.
Backend chooseBackend(bool inputIsTerminal, bool outputIsTerminal, const char* term, int rows,
                      int columns);

/// ANSI colour parameters for a colour number as foreground ("37") or background ("44").
std::string foregroundCode(Colour colour);
std::string backgroundCode(Colour colour);

/// Sequence that sets both colours.
std::string colourSequence(Colour foreground, Colour background);

/// Sequence that puts the cursor at a 1-based row and column.
std::string cursorSequence(int row, int column);

/// What leaves the terminal as the shell expects it: default colours, no scroll region, cursor
/// shown, at the start of the bottom line.
std::string restoreSequence(int rows);

}  // namespace kestrel
