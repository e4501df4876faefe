#include "preview/plot_section.h"

#include <span>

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

struct Pixel {
  float x, y;
};

// One surface, point by point:
//   pixel x = 0.05 W + x W 0.9,   pixel y = 0.5 H - y W 0.9
// Both directions scale by the width, so a unit of chord is as long across as it is up, and
// y grows upwards. Points are single pixels; lines join each pixel to the one before it, so
// every surface starts a line of its own.
void drawSurface(std::span<const float> x, std::span<const float> y, PointStyle style,
                 Framebuffer& screen) {
  const double W = screen.width(), H = screen.height();
  Pixel previous{0.0f, 0.0f};
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Pixel pixel{static_cast<float>(kMargin * W + x[i] * W * kChordFraction),
                      static_cast<float>(kMiddle * H - y[i] * W * kChordFraction)};
    if (style == PointStyle::Dots) {
      screen.setPixel(pixel.x, pixel.y, kSectionColour);
      continue;
    }
    if (i != 0) screen.drawLine(previous.x, previous.y, pixel.x, pixel.y, kSectionColour);
    previous = pixel;
  }
}

}  // namespace

void drawSection(const Surfaces& s, PointStyle style, Framebuffer& screen) {
  screen.setColours(Colour::Blue, Colour::Black);
  screen.clear();
  drawAxes(screen, screen.width(), screen.height());
  drawSurface(s.upperX, s.upperY, style, screen);
  drawSurface(s.lowerX, s.lowerY, style, screen);
}

}  // namespace kestrel
