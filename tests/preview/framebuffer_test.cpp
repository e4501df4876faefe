#include "preview/framebuffer.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// The screen as rows of characters: '.' for the background, the colour number in hex
// otherwise, so a small screen can be compared with a drawing.
std::vector<std::string> drawing(const Framebuffer& screen) {
  std::vector<std::string> rows;
  for (int y = 0; y < screen.height(); ++y) {
    std::string row;
    for (int x = 0; x < screen.width(); ++x) {
      const Colour colour = screen.at(x, y);
      row += colour == screen.background() ? '.' : "0123456789abcdef"[static_cast<int>(colour)];
    }
    rows.push_back(row);
  }
  return rows;
}

int litPixels(const Framebuffer& screen) {
  int count = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) count += screen.at(x, y) != screen.background();
  }
  return count;
}

struct Line {
  float x1, y1, x2, y2;
};

TEST(Framebuffer, DrawsLinesWithBothEnds) {
  struct Case {
    const char* name;
    Line line;
    std::vector<std::string> expected;
  } cases[] = {
      {"horizontal", {1, 1, 6, 1}, {"........", ".777777.", "........", "........"}},
      {"vertical", {2, 0, 2, 3}, {"..7.....", "..7.....", "..7.....", "..7....."}},
      {"one pixel", {5, 2, 5, 2}, {"........", "........", ".....7..", "........"}},
      // Shallow: one pixel per column, the row nearest the exact line.
      {"shallow", {0, 0, 7, 3}, {"77......", "..77....", "....77..", "......77"}},
      // Halfway between two rows the pixel goes to the larger row number.
      {"half step", {0, 0, 4, 1}, {"77......", "..777...", "........", "........"}},
      {"diagonal", {0, 3, 3, 0}, {"...7....", "..7.....", ".7......", "7......."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framebuffer screen(8, 4);
    screen.drawLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2, Colour::LightGrey);
    EXPECT_EQ(drawing(screen), c.expected);
  }
}

TEST(Framebuffer, SteepLineHasOnePixelPerRow) {
  // dx = 2 over dy = 7: column 1 + round(2k / 7) for rows k = 0 .. 7.
  Framebuffer screen(5, 8);
  screen.drawLine(1, 0, 3, 7, Colour::Yellow);
  const std::vector<std::string> expected = {".e...", ".e...", "..e..", "..e..",
                                             "..e..", "..e..", "...e.", "...e."};
  EXPECT_EQ(drawing(screen), expected);
}

TEST(Framebuffer, ReversedLineSetsTheSamePixels) {
  const Line lines[] = {{0, 0, 7, 3}, {1, 0, 3, 7}, {0, 1, 9, 2}, {9, 0, 0, 9},
                        {2, 8, 7, 1}, {0, 0, 9, 4}, {3, 3, 3, 3}, {8, 2, 1, 5}};
  for (const Line& l : lines) {
    SCOPED_TRACE(std::to_string(l.x1) + "," + std::to_string(l.y1) + " to " +
                 std::to_string(l.x2) + "," + std::to_string(l.y2));
    Framebuffer forward(10, 10), reversed(10, 10);
    forward.drawLine(l.x1, l.y1, l.x2, l.y2, Colour::White);
    reversed.drawLine(l.x2, l.y2, l.x1, l.y1, Colour::White);
    EXPECT_EQ(drawing(forward), drawing(reversed));
  }
}

TEST(Framebuffer, RoundsCoordinatesToTheNearestPixelHalvesToEven) {
  Framebuffer screen(8, 4);
  screen.setPixel(2.5f, 0.4f, Colour::Red);   // 2.5 -> 2, 0.4 -> 0
  screen.setPixel(3.5f, 1.6f, Colour::Red);   // 3.5 -> 4, 1.6 -> 2
  screen.setPixel(-0.4f, 3.49f, Colour::Red);  // -0.4 -> 0 stays on the screen
  screen.setPixel(-0.6f, 1.0f, Colour::Red);  // -0.6 -> -1 is off it
  screen.setPixel(7.6f, 1.0f, Colour::Red);   // 7.6 -> 8 is off it
  const std::vector<std::string> points = {"..4.....", "........", "....4...", "4......."};
  EXPECT_EQ(drawing(screen), points);

  Framebuffer lines(8, 4);
  lines.drawLine(0.5f, 1.5f, 6.5f, 1.5f, Colour::Green);  // 0 .. 6 on row 2
  const std::vector<std::string> line = {"........", "........", "2222222.", "........"};
  EXPECT_EQ(drawing(lines), line);
}

TEST(Framebuffer, ClipsOffScreenEndsLikeALargerScreen) {
  // Each line drawn on a 12 x 8 screen must set exactly the pixels that the same line sets
  // inside that window of a screen with room for the whole line.
  constexpr int kLeft = 40, kTop = 30;
  const Line lines[] = {
      {-5, 3, 20, 5},     // both ends off, left and right
      {6, -10, 2, 15},    // both ends off, above and below, steep
      {-30, -20, 5, 4},   // from far up left into the screen
      {11, 7, 35, -9},    // from the last pixel out to the upper right
      {-9, -9, -1, 20},   // passing left of the screen: nothing
      {13, 0, 25, 7},     // right of the screen: nothing
      {-3, 8, 14, 8},     // just below the last row: nothing
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(std::to_string(l.x1) + "," + std::to_string(l.y1) + " to " +
                 std::to_string(l.x2) + "," + std::to_string(l.y2));
    Framebuffer small(12, 8), large(100, 80);
    small.drawLine(l.x1, l.y1, l.x2, l.y2, Colour::Cyan);
    large.drawLine(l.x1 + kLeft, l.y1 + kTop, l.x2 + kLeft, l.y2 + kTop, Colour::Cyan);
    for (int y = 0; y < small.height(); ++y) {
      for (int x = 0; x < small.width(); ++x) {
        ASSERT_EQ(small.at(x, y), large.at(x + kLeft, y + kTop)) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(Framebuffer, FarAwayAndNonFiniteCoordinatesAreClipped) {
  const float huge = 1.0e30f;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();

  Framebuffer down(6, 5);
  down.drawLine(2, 1, 2, huge, Colour::White);  // the column from row 1 to the bottom
  const std::vector<std::string> column = {"......", "..f...", "..f...", "..f...", "..f..."};
  EXPECT_EQ(drawing(down), column);

  Framebuffer across(6, 5);
  across.drawLine(-huge, 2, huge, 2, Colour::White);  // the whole row
  EXPECT_EQ(drawing(across)[2], "ffffff");
  EXPECT_EQ(litPixels(across), 6);

  Framebuffer diagonal(6, 5);
  diagonal.drawLine(0, 0, huge, huge, Colour::White);
  const std::vector<std::string> steps = {"f.....", ".f....", "..f...", "...f..", "....f."};
  EXPECT_EQ(drawing(diagonal), steps);

  Framebuffer nothing(6, 5);
  nothing.drawLine(nan, 1, 3, 3, Colour::White);
  nothing.drawLine(1, 1, inf, 3, Colour::White);
  nothing.setPixel(nan, 2, Colour::White);
  nothing.setPixel(2, -inf, Colour::White);
  nothing.setPixel(huge, huge, Colour::White);
  EXPECT_EQ(litPixels(nothing), 0);
}

TEST(Framebuffer, ClearsInTheBackgroundAndDrawsInTheForeground) {
  Framebuffer screen(4, 3);
  screen.setColours(Colour::Blue, Colour::Brown);
  screen.clear();
  EXPECT_EQ(screen.at(0, 0), Colour::Brown);
  EXPECT_EQ(screen.at(3, 2), Colour::Brown);
  screen.drawLine(0, 1, 3, 1);
  const std::vector<std::string> expected = {"....", "1111", "...."};
  EXPECT_EQ(drawing(screen), expected);
  // Off the screen reads as the background.
  EXPECT_EQ(screen.at(-1, 1), Colour::Brown);
  EXPECT_EQ(screen.at(4, 1), Colour::Brown);
  EXPECT_EQ(screen.at(0, 3), Colour::Brown);
}

}  // namespace
}  // namespace kestrel
