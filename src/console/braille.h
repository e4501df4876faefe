#pragma once
// The graphics screen as text: each character is a Unicode braille cell of 2 x 4 dots, and a
// dot is lit when any pixel it covers differs from the background.

#include <string>
#include <vector>

#include "preview/framebuffer.h"

namespace kestrel {

/// Shown width over height of the graphics screen: 640 x 350 pixels filled a 4:3 display.
constexpr double kDisplayAspect = 4.0 / 3.0;
/// Height over width of one terminal character cell; a braille dot is then square.
constexpr double kCellAspect = 2.0;
/// Where the picture stands in the terminal: its size in cells and the blank cells before it.
struct BrailleGrid {
  int columns = 0;
  int rows = 0;
  int left = 0;
  int top = 0;
};

/// The largest grid with the display's proportions that fits the terminal, centred in it.
BrailleGrid fitBrailleGrid(int terminalColumns, int terminalRows);

/// Whether the cells carry their colour as ANSI sequences.
enum class BrailleColour { None, Ansi };

/// The framebuffer drawn into `rows` lines of `columns` braille cells (UTF-8). Empty cells are
/// blanks and trailing blanks are dropped. With ANSI colour the colour sequence (the cell's
/// colour on the background colour) comes before the first lit cell of each line and before
/// each cell whose colour differs from the one before; a cell shows the colour that most of
/// its lit pixels have.
std::vector<std::string> renderBraille(const Framebuffer& picture, int columns, int rows,
                                       BrailleColour colour);

}  // namespace kestrel
