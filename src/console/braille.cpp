#include "console/braille.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "console/terminal.h"

namespace kestrel {
namespace {

constexpr int kDotsAcross = 2;
constexpr int kDotsDown = 4;
constexpr int kColourCount = 16;

// Bit of each dot in the braille code point U+2800 + bits, by dot row and dot column.
constexpr unsigned kDotBits[kDotsDown][kDotsAcross] = {
    {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// UTF-8 of U+2800 + bits: E2, A0 + the top two bits, 80 + the low six bits.
std::string brailleCharacter(unsigned bits) {
  return {static_cast<char>(0xE2), static_cast<char>(0xA0 + (bits >> 6)),
          static_cast<char>(0x80 + (bits & 0x3F))};
}

// First pixel covered by dot `dot` of `dots` across an extent of `pixels`.
int firstPixel(int dot, int dots, int pixels) {
  return static_cast<int>(static_cast<long long>(dot) * pixels / dots);
}

struct Cell {
  unsigned bits = 0;
  Colour colour = Colour::Black;
};

// The dots of one cell and the colour that most of its lit pixels have (ties: the higher
// colour number, which is the brighter one on the standard palette).
Cell readCell(const Framebuffer& picture, int cellColumn, int cellRow, int dotColumns,
              int dotRows) {
  Cell cell;
  std::array<int, kColourCount> counts{};
  for (int dy = 0; dy < kDotsDown; ++dy) {
    const int v = cellRow * kDotsDown + dy;
    const int yBegin = firstPixel(v, dotRows, picture.height());
    const int yEnd = firstPixel(v + 1, dotRows, picture.height());
    for (int dx = 0; dx < kDotsAcross; ++dx) {
      const int u = cellColumn * kDotsAcross + dx;
      const int xBegin = firstPixel(u, dotColumns, picture.width());
      const int xEnd = firstPixel(u + 1, dotColumns, picture.width());
      for (int y = yBegin; y < yEnd; ++y) {
        for (int x = xBegin; x < xEnd; ++x) {
          const Colour pixel = picture.at(x, y);
          if (pixel == picture.background()) continue;
          cell.bits |= kDotBits[dy][dx];
          ++counts[static_cast<std::size_t>(pixel)];
        }
      }
    }
  }
  int best = 0;
  for (int c = 0; c < kColourCount; ++c) {
    if (counts[static_cast<std::size_t>(c)] >= counts[static_cast<std::size_t>(best)]) best = c;
  }
  cell.colour = static_cast<Colour>(best);
  return cell;
}

}  // namespace

BrailleGrid fitBrailleGrid(int terminalColumns, int terminalRows) {
  // Width over height of the picture, measured in cell widths: columns / (rows * cell aspect).
  const double cellsAcrossPerRow = kDisplayAspect * kCellAspect;
  BrailleGrid grid;
  grid.rows = std::max(terminalRows, 1);
  grid.columns = static_cast<int>(std::lround(grid.rows * cellsAcrossPerRow));
  if (grid.columns > terminalColumns) {
    grid.columns = std::max(terminalColumns, 1);
    grid.rows = std::clamp(static_cast<int>(std::lround(grid.columns / cellsAcrossPerRow)), 1,
                           std::max(terminalRows, 1));
  }
  grid.left = std::max((terminalColumns - grid.columns) / 2, 0);
  grid.top = std::max((terminalRows - grid.rows) / 2, 0);
  return grid;
}

std::vector<std::string> renderBraille(const Framebuffer& picture, int columns, int rows,
                                       BrailleColour colour) {
  std::vector<std::string> lines;
  if (columns <= 0 || rows <= 0) return lines;
  const int dotColumns = columns * kDotsAcross;
  const int dotRows = rows * kDotsDown;
  for (int row = 0; row < rows; ++row) {
    std::string line;
    std::string blanks;  // held back until a lit cell follows, so trailing blanks vanish
    bool coloured = false;
    Colour current = Colour::Black;
    for (int column = 0; column < columns; ++column) {
      const Cell cell = readCell(picture, column, row, dotColumns, dotRows);
      if (cell.bits == 0) {
        blanks += ' ';
        continue;
      }
      line += blanks;
      blanks.clear();
      if (colour == BrailleColour::Ansi && (!coloured || cell.colour != current)) {
        line += colourSequence(cell.colour, picture.background());
        current = cell.colour;
        coloured = true;
      }
      line += brailleCharacter(cell.bits);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kestrel
