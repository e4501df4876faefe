#include "preview/plot_section.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrel {
namespace {

struct Point {
  float x, y;
};

Surfaces surfacesOf(const std::vector<Point>& upper, const std::vector<Point>& lower) {
  Surfaces s;
  for (const Point& p : upper) {
    s.upperX.push_back(p.x);
    s.upperY.push_back(p.y);
  }
  for (const Point& p : lower) {
    s.lowerX.push_back(p.x);
    s.lowerY.push_back(p.y);
  }
  return s;
}

/// The section drawn on the graphics screen, which held an old picture in other colours.
Framebuffer drawn(const Surfaces& surfaces, PointStyle style) {
  Framebuffer screen(kGraphicsWidth, kGraphicsHeight);
  screen.setColours(Colour::White, Colour::Red);
  screen.clear();
  drawSection(surfaces, style, screen);
  return screen;
}

int pixelsOf(const Framebuffer& screen, Colour colour) {
  int count = 0;
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) count += screen.at(x, y) == colour;
  }
  return count;
}

// The axes by hand: x = 0.05 * 640 = 32 from y = 87.5 -> 88 to 262.5 -> 262 (halves to
// even), and y = 0.5 * 350 = 175 from x = 32 to 0.95 * 640 = 608, in colour 1 on colour 0.
void drawExpectedAxes(Framebuffer& screen) {
  for (int y = 88; y <= 262; ++y) screen.setPixel(32, static_cast<float>(y), Colour::Blue);
  for (int x = 32; x <= 608; ++x) screen.setPixel(static_cast<float>(x), 175, Colour::Blue);
}

TEST(PlotSection, AxesStandWhereTheScreenFractionsPutThem) {
  const Framebuffer screen = drawn(Surfaces{}, PointStyle::Dots);
  EXPECT_EQ(screen.background(), Colour::Black);
  for (int y = 88; y <= 262; ++y) EXPECT_EQ(screen.at(32, y), Colour::Blue) << "y " << y;
  for (int x = 32; x <= 608; ++x) EXPECT_EQ(screen.at(x, 175), Colour::Blue) << "x " << x;
  EXPECT_EQ(screen.at(32, 87), Colour::Black);
  EXPECT_EQ(screen.at(32, 263), Colour::Black);
  EXPECT_EQ(screen.at(31, 175), Colour::Black);
  EXPECT_EQ(screen.at(609, 175), Colour::Black);
  EXPECT_EQ(pixelsOf(screen, Colour::Blue), 175 + 577 - 1);
  // The old picture is gone: everything else is the black background.
  EXPECT_EQ(pixelsOf(screen, Colour::Black), 640 * 350 - (175 + 577 - 1));
}

TEST(PlotSection, PointsAreSinglePixelsScaledByTheWidthBothWays) {
  // pixel x = 32 + 576 x, pixel y = 175 - 576 y (0.9f is a little below 0.9, which the
  // rounding to whole pixels hides for these points).
  const Framebuffer screen = drawn(surfacesOf({{0.0f, 0.0f}, {0.25f, 0.125f}, {1.0f, 0.0f}},
                                              {{0.5f, -0.1f}, {0.75f, -0.05f}, {0.5f, 0.2f}}),
                                   PointStyle::Dots);
  const struct {
    int x, y;
  } expected[] = {
      {32, 175},   // the leading edge on the crossing of the axes
      {176, 103},  // 32 + 144, 175 - 72
      {608, 175},  // the trailing edge at the right end of the chord line
      {320, 233},  // 175 + 57.6
      {464, 204},  // 32 + 432, 175 + 28.8
      {320, 60},   // 175 - 115.2
  };
  for (const auto& p : expected) {
    EXPECT_EQ(screen.at(p.x, p.y), kSectionColour) << p.x << "," << p.y;
  }
  EXPECT_EQ(pixelsOf(screen, kSectionColour), 2 * 3);
}

TEST(PlotSection, LinesJoinEachSurfaceButNotOneSurfaceToTheOther) {
  const Framebuffer screen = drawn(surfacesOf({{0.0f, 0.0f}, {0.25f, 0.125f}, {1.0f, 0.0f}},
                                              {{0.25f, -0.125f}, {0.5f, -0.1f}, {0.75f, -0.05f}}),
                                   PointStyle::Lines);

  // Two segments per surface, and nothing else.
  Framebuffer expected(640, 350);
  drawExpectedAxes(expected);
  expected.drawLine(32, 175, 176, 103, kSectionColour);
  expected.drawLine(176, 103, 608, 175, kSectionColour);
  expected.drawLine(176, 247, 320, 233, kSectionColour);
  expected.drawLine(320, 233, 464, 204, kSectionColour);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(screen.at(x, y), expected.at(x, y)) << "pixel " << x << "," << y;
    }
  }
  // Halfway along a line from the last upper point (608, 175) to the first lower one
  // (176, 247) nothing is drawn.
  EXPECT_EQ(screen.at(392, 211), Colour::Black);
}

TEST(PlotSection, PointsOffTheScreenAreClipped) {
  // |y| above 175/576 of the chord leaves the screen: a point there sets nothing, and a line
  // to it is drawn up to the edge.
  const Surfaces surfaces =
      surfacesOf({{0.5f, 0.5f}, {0.5f, 0.0f}}, {{0.5f, -0.31f}, {2.0f, -0.1f}});
  const Framebuffer dots = drawn(surfaces, PointStyle::Dots);
  EXPECT_EQ(pixelsOf(dots, kSectionColour), 1);  // only (0.5, 0) on the chord line

  const Framebuffer lines = drawn(surfaces, PointStyle::Lines);
  for (int y = 0; y <= 175; ++y) EXPECT_EQ(lines.at(320, y), kSectionColour) << y;
}

TEST(PlotSection, SurfacesOfOnePointHaveADotButNoLine) {
  struct Case {
    PointStyle style;
    int sectionPixels;
  } cases[] = {{PointStyle::Dots, 2}, {PointStyle::Lines, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sectionPixels);
    const Framebuffer screen = drawn(surfacesOf({{0.25f, 0.125f}}, {{0.5f, -0.1f}}), c.style);
    EXPECT_EQ(pixelsOf(screen, kSectionColour), c.sectionPixels);
  }
}

}  // namespace
}  // namespace kestrel
