#include "preview/plot_section.h"

#include <algorithm>

namespace kestrel {
namespace {

// Fractions of the screen that place the axes and scale the section, as 32-bit floats.
constexpr float kMargin = 0.05f;
constexpr float kAxisTop = 0.25f;
constexpr float kMiddle = 0.5f;
constexpr float kAxisBottom = 0.75f;
constexpr float kAxisRight = 0.95f;
constexpr float kChordFraction = 0.9f;

// Vertical axis at the leading edge, x = 0.05 W from y = 0.25 H to 0.75 H, and the chord line,
// y = 0.5 H from x = 0.05 W to 0.95 W, both in the foreground colour.
void drawAxes(Framebuffer& screen, double W, double H) {
  const float left = static_cast<float>(kMargin * W);
  const float top = static_cast<float>(kAxisTop * H);
  const float middle = static_cast<float>(kMiddle * H);
  const float bottom = static_cast<float>(kAxisBottom * H);
  const float right = static_cast<float>(kAxisRight * W);
  screen.drawLine(left, top, left, bottom);
  screen.drawLine(left, middle, right, middle);
}

// One surface, i = 1 .. n: the pixel of (x(i), y(i)) goes to element 1 of pixelX, pixelY;
//   pixel x = 0.05 W + x W 0.9,   pixel y = 0.5 H - y W 0.9
// Both directions scale by the width, so a unit of chord is as long across as it is up, and
// y grows upwards. Points are single pixels; lines join each pixel to the one before it
// (element 2), so every surface starts a line of its own.
void drawSurface(Workspace& w, const std::vector<float>& x, const std::vector<float>& y,
                 std::size_t n, bool connect, Framebuffer& screen) {
  const double W = w.limits.screenWidth, H = w.limits.screenHeight;
  for (std::size_t i = 1; i <= n; ++i) {
    w.pixelX[1] = static_cast<float>(kMargin * W + x[i] * W * kChordFraction);
    w.pixelY[1] = static_cast<float>(kMiddle * H - y[i] * W * kChordFraction);
    if (!connect) {
      screen.setPixel(w.pixelX[1], w.pixelY[1], kSectionColour);
      continue;
    }
    if (i != 1) screen.drawLine(w.pixelX[2], w.pixelY[2], w.pixelX[1], w.pixelY[1], kSectionColour);
    w.pixelX[2] = w.pixelX[1];
    w.pixelY[2] = w.pixelY[1];
  }
}

// Points per surface: `pointCount`, but never past the end of the surface arrays.
std::size_t plottedPoints(const Workspace& w) {
  const std::size_t available = std::min({w.upperX.size(), w.upperY.size(), w.lowerX.size(),
                                          w.lowerY.size()});
  return std::min(toIndex(w.pointCount), available == 0 ? 0 : available - 1);
}

}  // namespace

void drawSection(Workspace& w, Framebuffer& screen) {
  if (w.pixelX.size() < 3) w.pixelX.assign(3, 0.0f);
  if (w.pixelY.size() < 3) w.pixelY.assign(3, 0.0f);
  screen.setColours(Colour::Blue, Colour::Black);
  screen.clear();
  drawAxes(screen, w.limits.screenWidth, w.limits.screenHeight);
  const std::size_t n = plottedPoints(w);
  const bool connect = w.connectPoints != "N";
  drawSurface(w, w.upperX, w.upperY, n, connect, screen);
  drawSurface(w, w.lowerX, w.lowerY, n, connect, screen);
}

void plotSection(Workspace& w, Console& console) {
  console.hideKeyLine();
  // Graphics mode 3, the only one the program uses, is the 640 x 350 sixteen-colour screen.
  Framebuffer screen(kGraphicsWidth, kGraphicsHeight);
  drawSection(w, screen);
  console.showPicture(screen);
  // Back to the text screen as the dialogue uses it: light grey on blue, cleared.
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.clearWindow();
  console.hideKeyLine();
}

}  // namespace kestrel
