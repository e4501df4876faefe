#include "preview/plot_section.h"

#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/scripted_console.h"

namespace kestrel {
namespace {

// A scripted console that keeps a copy of the picture it was shown.
class PictureConsole : public ScriptedConsole {
 public:
  void showPicture(const Framebuffer& picture) override {
    ScriptedConsole::showPicture(picture);
    shown.emplace(picture);
  }
  std::optional<Framebuffer> shown;
};

struct Point {
  float x, y;
};

class PlotSectionTest : public ::testing::Test {
 protected:
  PlotSectionTest() {
    w.limits = ProgramLimits{};
    allocateWorkspace(w);
  }

  // Puts the points into the surfaces from index 1 and sets `pointCount`.
  void setSurfaces(const std::vector<Point>& upper, const std::vector<Point>& lower) {
    for (std::size_t i = 0; i < upper.size(); ++i) {
      w.upperX[i + 1] = upper[i].x;
      w.upperY[i + 1] = upper[i].y;
      w.lowerX[i + 1] = lower[i].x;
      w.lowerY[i + 1] = lower[i].y;
    }
    w.pointCount = static_cast<float>(upper.size());
  }

  const Framebuffer& plot() {
    plotSection(w, console);
    EXPECT_TRUE(console.shown.has_value());
    return *console.shown;
  }

  Workspace w;
  PictureConsole console;
};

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

TEST_F(PlotSectionTest, AxesStandWhereTheScreenFractionsPutThem) {
  w.pointCount = 0;
  const Framebuffer& screen = plot();
  EXPECT_EQ(screen.width(), 640);
  EXPECT_EQ(screen.height(), 350);
  EXPECT_EQ(screen.background(), Colour::Black);
  for (int y = 88; y <= 262; ++y) EXPECT_EQ(screen.at(32, y), Colour::Blue) << "y " << y;
  for (int x = 32; x <= 608; ++x) EXPECT_EQ(screen.at(x, 175), Colour::Blue) << "x " << x;
  EXPECT_EQ(screen.at(32, 87), Colour::Black);
  EXPECT_EQ(screen.at(32, 263), Colour::Black);
  EXPECT_EQ(screen.at(31, 175), Colour::Black);
  EXPECT_EQ(screen.at(609, 175), Colour::Black);
  EXPECT_EQ(pixelsOf(screen, Colour::Blue), 175 + 577 - 1);
}

TEST_F(PlotSectionTest, PointsAreSinglePixelsScaledByTheWidthBothWays) {
  // pixel x = 32 + 576 x, pixel y = 175 - 576 y (0.9f is a little below 0.9, which the
  // rounding to whole pixels hides for these points).
  setSurfaces({{0.0f, 0.0f}, {0.25f, 0.125f}, {1.0f, 0.0f}},
              {{0.5f, -0.1f}, {0.75f, -0.05f}, {0.5f, 0.2f}});
  w.connectPoints = "N";
  const Framebuffer& screen = plot();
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

TEST_F(PlotSectionTest, LinesJoinEachSurfaceButNotOneSurfaceToTheOther) {
  setSurfaces({{0.0f, 0.0f}, {0.25f, 0.125f}, {1.0f, 0.0f}},
              {{0.25f, -0.125f}, {0.5f, -0.1f}, {0.75f, -0.05f}});
  w.connectPoints = "Y";
  const Framebuffer& screen = plot();

  // pointCount - 1 = 2 segments per surface, and nothing else.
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
  // The pixel positions left behind are those of the last lower point.
  EXPECT_EQ(w.pixelX[2], w.pixelX[1]);
  EXPECT_FLOAT_EQ(w.pixelX[1], 464.0f);
  EXPECT_NEAR(w.pixelY[1], 203.8f, 1e-4f);
}

TEST_F(PlotSectionTest, PointsOffTheScreenAreClipped) {
  // |y| above 175/576 of the chord leaves the screen: a point there sets nothing, and a line
  // to it is drawn up to the edge.
  setSurfaces({{0.5f, 0.5f}, {0.5f, 0.0f}}, {{0.5f, -0.31f}, {2.0f, -0.1f}});
  w.connectPoints = "N";
  EXPECT_EQ(pixelsOf(plot(), kSectionColour), 1);  // only (0.5, 0) on the chord line

  PictureConsole lines;
  w.connectPoints = "Y";
  plotSection(w, lines);
  ASSERT_TRUE(lines.shown.has_value());
  for (int y = 0; y <= 175; ++y) EXPECT_EQ(lines.shown->at(320, y), kSectionColour) << y;
}

TEST_F(PlotSectionTest, PointCountBeyondTheArraysStopsAtTheirEnd) {
  w.pointCount = 1.0e6f;
  w.connectPoints = "Y";
  const Framebuffer& screen = plot();
  // Every point is (0, 0): the lines collapse onto the crossing of the axes.
  EXPECT_EQ(pixelsOf(screen, kSectionColour), 1);
  EXPECT_EQ(screen.at(32, 175), kSectionColour);
}

TEST_F(PlotSectionTest, RestoresTheTextScreenAfterThePicture) {
  setSurfaces({{0.0f, 0.0f}}, {{1.0f, 0.0f}});
  console.setWindow(1, 24);
  plot();
  EXPECT_EQ(console.picturesShown(), 1);
  EXPECT_EQ(console.clears(), 1);
  console.write("next");
  const ScriptedConsole::Entry& next = console.entries().back();
  EXPECT_EQ(next.foreground, Colour::LightGrey);
  EXPECT_EQ(next.background, Colour::Blue);
  EXPECT_EQ(next.row, 1);
  EXPECT_EQ(next.column, 1);
  EXPECT_EQ(console.answersLeft(), 0u);  // no key is read through the answers
}

}  // namespace
}  // namespace kestrel
