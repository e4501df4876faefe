#include "console/braille.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using Lines = std::vector<std::string>;

// A braille cell's dots, numbered as in the Unicode braille block: dots 1, 2, 3, 7 down the
// left column are bits 0x01, 0x02, 0x04, 0x40; dots 4, 5, 6, 8 down the right one 0x08,
// 0x10, 0x20, 0x80. The expected texts below spell the code points out.

TEST(Braille, OnePixelPerDotFixture) {
  // 6 x 8 pixels in 3 x 2 cells: every pixel is one dot.
  Framebuffer screen(6, 8);
  screen.setPixel(0, 0, Colour::LightGrey);  // cell (0, 0), dot 1
  screen.setPixel(1, 3, Colour::LightGrey);  // cell (0, 0), dot 8
  screen.setPixel(3, 0, Colour::LightGrey);  // cell (1, 0), dot 4
  for (int y = 0; y < 4; ++y) screen.drawLine(4, static_cast<float>(y), 5, static_cast<float>(y),
                                              Colour::LightGrey);  // cell (2, 0), all dots
  screen.drawLine(2, 4, 2, 7, Colour::LightGrey);  // cell (1, 1), the left column
  const Lines expected = {"\u2881\u2808\u28ff", " \u2847"};
  EXPECT_EQ(renderBraille(screen, 3, 2, BrailleColour::None), expected);
}

TEST(Braille, EachDotCoversABlockOfPixels) {
  // 8 x 8 pixels in one cell: dots are 4 pixels wide and 2 high.
  Framebuffer even(8, 8);
  even.setPixel(5, 7, Colour::White);  // dot 8
  even.setPixel(3, 2, Colour::White);  // dot 2
  EXPECT_EQ(renderBraille(even, 1, 1, BrailleColour::None), Lines{"\u2882"});

  // 5 x 7 pixels: columns 0-1 | 2-4, rows 0 | 1-2 | 3-4 | 5-6.
  Framebuffer uneven(5, 7);
  uneven.setPixel(2, 0, Colour::White);  // dot 4
  uneven.setPixel(1, 6, Colour::White);  // dot 7
  EXPECT_EQ(renderBraille(uneven, 1, 1, BrailleColour::None), Lines{"\u2848"});
  Framebuffer full(5, 7);
  for (int y = 0; y < 7; ++y) full.drawLine(0, static_cast<float>(y), 4, static_cast<float>(y),
                                            Colour::White);
  EXPECT_EQ(renderBraille(full, 1, 1, BrailleColour::None), Lines{"\u28ff"});
}

TEST(Braille, BackgroundPixelsLightNoDot) {
  Framebuffer screen(4, 4);
  screen.setColours(Colour::Blue, Colour::Blue);
  screen.clear();
  screen.setPixel(2, 0, Colour::Black);  // not the background, so it shows
  EXPECT_EQ(renderBraille(screen, 2, 1, BrailleColour::None), Lines{" \u2801"});
  Framebuffer empty(4, 4);
  EXPECT_EQ(renderBraille(empty, 2, 2, BrailleColour::None), (Lines{"", ""}));
}

TEST(Braille, ColouredCellsCarryTheirAnsiColour) {
  // Cell 0 grey; cell 1 empty; cell 2 three blue dots and one grey: blue.
  Framebuffer screen(6, 4);
  screen.setPixel(0, 0, Colour::LightGrey);
  screen.drawLine(4, 0, 4, 2, Colour::Blue);
  screen.setPixel(5, 3, Colour::LightGrey);
  EXPECT_EQ(renderBraille(screen, 3, 1, BrailleColour::Ansi),
            Lines{"\x1b[0;37;40m\u2801 \x1b[0;34;40m\u2887"});
  EXPECT_EQ(renderBraille(screen, 3, 1, BrailleColour::None), Lines{"\u2801 \u2887"});

  // A second cell of the same colour needs no new sequence; a tie goes to the higher colour.
  Framebuffer tie(4, 4);
  tie.setPixel(0, 0, Colour::LightGrey);
  tie.setPixel(2, 0, Colour::Blue);
  tie.setPixel(3, 0, Colour::LightGrey);
  EXPECT_EQ(renderBraille(tie, 2, 1, BrailleColour::Ansi),
            Lines{"\x1b[0;37;40m\u2801\u2809"});
}

TEST(Braille, CornersOfTheWholeScreenLandInTheCornerCells) {
  Framebuffer screen(kGraphicsWidth, kGraphicsHeight);
  screen.setPixel(0, 0, Colour::LightGrey);
  screen.setPixel(639, 0, Colour::LightGrey);
  screen.setPixel(639, 349, Colour::LightGrey);
  const BrailleGrid grid = fitBrailleGrid(80, 25);
  const Lines lines = renderBraille(screen, grid.columns, grid.rows, BrailleColour::None);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "\u2801" + std::string(65, ' ') + "\u2808");
  EXPECT_EQ(lines[24], std::string(66, ' ') + "\u2880");
  for (std::size_t row = 1; row < 24; ++row) EXPECT_EQ(lines[row], "") << "row " << row;
}

TEST(Braille, GridKeepsTheDisplayProportionsInsideTheTerminal) {
  // Cells twice as high as wide hold square dots, 2 across and 4 down, so a 4:3 picture is
  // 8/3 cells across for every cell down.
  struct Case {
    int terminalColumns, terminalRows;
    BrailleGrid expected;
  } cases[] = {
      // Limited by the height: all rows, centred across.
      {80, 25, {67, 25, 6, 0}},
      {200, 50, {133, 50, 33, 0}},
      {67, 25, {67, 25, 0, 0}},
      // Limited by the width: all columns, centred down.
      {80, 60, {80, 30, 0, 15}},
      {66, 25, {66, 25, 0, 0}},
      // Degenerate terminals still get one cell.
      {1, 1, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.terminalColumns) + " x " + std::to_string(c.terminalRows));
    const BrailleGrid grid = fitBrailleGrid(c.terminalColumns, c.terminalRows);
    EXPECT_EQ(grid.columns, c.expected.columns);
    EXPECT_EQ(grid.rows, c.expected.rows);
    EXPECT_EQ(grid.left, c.expected.left);
    EXPECT_EQ(grid.top, c.expected.top);
  }
}

}  // namespace
}  // namespace kestrel
