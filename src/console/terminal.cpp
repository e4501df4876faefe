/*
 * Builds strings and picks a backend without touching the terminal; callers send the results. Both
 * colour codes take their range from isBright and their offset from ansiIndex.
 */
#include "console/terminal.h"

#include <cstring>

namespace kestrel {
namespace {

// The colour numbers are the PC's; ANSI numbers its colours in another order.
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int ansiIndex(Colour colour) { return kAnsiOrder[static_cast<int>(colour) & 7]; }
bool isBright(Colour colour) { return static_cast<int>(colour) >= 8; }

}  // namespace

Backend chooseBackend(bool inputIsTerminal, bool outputIsTerminal, const char* term, int rows,
                      int columns) {
  // Tested first: piped input or output gives a transcript whatever the terminal's name or size.
  if (!inputIsTerminal || !outputIsTerminal) return Backend::Transcript;
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    return Backend::PlainTerminal;
  }
  if (rows < kScreenRows || columns < kScreenColumns) return Backend::PlainTerminal;
  return Backend::Terminal;
}

bool coloursWanted(const char* noColor) { return noColor == nullptr || *noColor == '\0'; }

std::string monochromeSequence(Colour foreground, Colour background) {
  // A bright background counts as light only under a foreground that is not bright, except White,
  // which always does.
  const bool lightBackground = background == Colour::LightGrey || background == Colour::White ||
                               (isBright(background) && !isBright(foreground));
  return lightBackground ? "\x1b[0;7m" : "\x1b[0m";
}

std::string foregroundCode(Colour colour) {
  // Colour 12 is bright and 12 & 7 is 4, which the table maps to 1: 90 + 1 gives "91".
  return std::to_string((isBright(colour) ? 90 : 30) + ansiIndex(colour));
}

std::string backgroundCode(Colour colour) {
  return std::to_string((isBright(colour) ? 100 : 40) + ansiIndex(colour));
}

std::string colourSequence(Colour foreground, Colour background) {
  return "\x1b[0;" + foregroundCode(foreground) + ";" + backgroundCode(background) + "m";
}

std::string cursorSequence(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string restoreSequence(int rows) {
  // Resetting the scroll region moves the cursor to the top left, so the cursor is placed after
  // it.
  return "\x1b[0m\x1b[r" + cursorSequence(rows, 1) + "\x1b[?25h\r\n";
}

}  // namespace kestrel
