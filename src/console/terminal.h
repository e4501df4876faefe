#pragma once
// Decisions about the terminal, as pure functions the tests can pin, and the ANSI sequences
// the terminal console sends.

#include <string>

#include "console/console.h"

namespace kestrel {

enum class Backend {
  Terminal,        // full screen: colours, title, scrolling window
  PlainTerminal,   // a person at a terminal too small or too dumb: plain text, no echo
  Transcript       // answers piped in: plain text, answers echoed
};

/// Chooses the backend from what the environment says.
Backend chooseBackend(bool inputIsTerminal, bool outputIsTerminal, const char* term, int rows,
                      int columns);

/// Whether the terminal may be sent colours, from the NO_COLOR environment variable (its value
/// or nullptr when it is not set): any non-empty value asks for none.
bool coloursWanted(const char* noColor);

/// What stands for a pair of colours on a terminal without colours: reverse video where the
/// background is the light one (the title), plain text otherwise.
std::string monochromeSequence(Colour foreground, Colour background);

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
