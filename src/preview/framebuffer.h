#pragma once
// The preview's graphics screen: a row-major grid of colour numbers with a foreground and a
// background colour. Coordinates are floats rounded to whole pixels (halves to even); pixel
// (0, 0) is the top left corner and y grows downwards. Whatever falls outside the screen is
// clipped, so any coordinates may be drawn, however far off the screen or not finite.

#include <cstddef>
#include <vector>

#include "preview/colour.h"

namespace kestrel {

/// Size of the sixteen-colour graphics screen in pixels.
constexpr int kGraphicsWidth = 640;
constexpr int kGraphicsHeight = 350;

class Framebuffer {
 public:
  /// A screen of width x height pixels, all in the background colour (black).
  Framebuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Colour foreground() const { return foreground_; }
  Colour background() const { return background_; }

  /// Sets the colours used by `clear` and by the drawing calls without a colour.
  void setColours(Colour foreground, Colour background);
  /// Paints every pixel in the background colour.
  void clear();

  /// Sets the pixel nearest (x, y) in a colour; nothing when it is off the screen.
  void setPixel(float x, float y, Colour colour);
  /// Draws a solid line with both ends, clipped at the screen edge.
  void drawLine(float x1, float y1, float x2, float y2, Colour colour);
  /// The same in the foreground colour.
  void drawLine(float x1, float y1, float x2, float y2) { drawLine(x1, y1, x2, y2, foreground_); }

  /// The colour of a whole pixel; the background colour off the screen.
  Colour at(int x, int y) const;
  /// Whether a whole pixel lies on the screen.
  bool contains(long long x, long long y) const;

 private:
  std::size_t offset(long long x, long long y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  /// The one place a pixel is written: off-screen pixels are dropped here.
  void plot(long long x, long long y, Colour colour);
  void drawRoundedLine(long long x1, long long y1, long long x2, long long y2, Colour colour);

  int width_;
  int height_;
  Colour foreground_ = Colour::LightGrey;
  Colour background_ = Colour::Black;
  std::vector<Colour> pixels_;
};

}  // namespace kestrel
