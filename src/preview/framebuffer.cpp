#include "preview/framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrel {
namespace {

// Whole-pixel ends up to this far from the origin are drawn with exact integer steps (the
// products k * delta below stay within 64 bits); longer lines are first cut to the screen.
constexpr double kExactRange = 1 << 30;

// The nearest whole number to numerator / denominator (denominator > 0), halves upwards.
// Halves always go the same way, so a line and its reverse set the same pixels.
long long roundedQuotient(long long numerator, long long denominator) {
  const long long twice = 2 * numerator + denominator;
  const long long scale = 2 * denominator;
  long long quotient = twice / scale;
  if (twice % scale != 0 && twice < 0) --quotient;  // floor for negative quotients
  return quotient;
}

bool withinExactRange(double x1, double y1, double x2, double y2) {
  return std::fabs(x1) <= kExactRange && std::fabs(y1) <= kExactRange &&
         std::fabs(x2) <= kExactRange && std::fabs(y2) <= kExactRange;
}

enum Side : unsigned { kInside = 0, kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

unsigned sidesOutside(double x, double y, double lo, double hiX, double hiY) {
  return (x < lo ? kLeft : x > hiX ? kRight : kInside) |
         (y < lo ? kAbove : y > hiY ? kBelow : kInside);
}

// Cohen-Sutherland: cuts the segment to the box lo <= x <= hiX, lo <= y <= hiY; false when it
// misses the box. An end outside is moved onto the box edge it lies beyond, the other
// coordinate interpolated from the end that stays, so that a far-off end does not swamp it.
bool cutToBox(double& x1, double& y1, double& x2, double& y2, double lo, double hiX,
              double hiY) {
  for (int cut = 0; cut < 4; ++cut) {
    const unsigned sides1 = sidesOutside(x1, y1, lo, hiX, hiY);
    const unsigned sides2 = sidesOutside(x2, y2, lo, hiX, hiY);
    if ((sides1 | sides2) == kInside) return true;
    if ((sides1 & sides2) != kInside) return false;
    const bool moveFirst = sides1 != kInside;
    double& x = moveFirst ? x1 : x2;
    double& y = moveFirst ? y1 : y2;
    const double keptX = moveFirst ? x2 : x1, keptY = moveFirst ? y2 : y1;
    const unsigned sides = moveFirst ? sides1 : sides2;
    if ((sides & (kLeft | kRight)) != 0) {
      const double edge = (sides & kLeft) != 0 ? lo : hiX;
      y = keptY + (y - keptY) * ((edge - keptX) / (x - keptX));
      x = edge;
    } else {
      const double edge = (sides & kAbove) != 0 ? lo : hiY;
      x = keptX + (x - keptX) * ((edge - keptY) / (y - keptY));
      y = edge;
    }
  }
  return sidesOutside(x1, y1, lo, hiX, hiY) == kInside &&
         sidesOutside(x2, y2, lo, hiX, hiY) == kInside;
}

}  // namespace

Framebuffer::Framebuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              Colour::Black) {}

void Framebuffer::setColours(Colour foreground, Colour background) {
  foreground_ = foreground;
  background_ = background;
}

void Framebuffer::clear() { std::fill(pixels_.begin(), pixels_.end(), background_); }

bool Framebuffer::contains(long long x, long long y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

Colour Framebuffer::at(int x, int y) const {
  return contains(x, y) ? pixels_[offset(x, y)] : background_;
}

void Framebuffer::plot(long long x, long long y, Colour colour) {
  if (contains(x, y)) pixels_[offset(x, y)] = colour;
}

void Framebuffer::setPixel(float x, float y, Colour colour) {
  const double px = std::nearbyint(static_cast<double>(x));
  const double py = std::nearbyint(static_cast<double>(y));
  // A point off the screen (or not a number) sets nothing.
  if (!(px >= 0.0 && py >= 0.0 && px < width_ && py < height_)) return;
  plot(static_cast<long long>(px), static_cast<long long>(py), colour);
}

void Framebuffer::drawLine(float x1, float y1, float x2, float y2, Colour colour) {
  double ax = std::nearbyint(static_cast<double>(x1));
  double ay = std::nearbyint(static_cast<double>(y1));
  double bx = std::nearbyint(static_cast<double>(x2));
  double by = std::nearbyint(static_cast<double>(y2));
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
    return;
  }
  if (!withinExactRange(ax, ay, bx, by)) {
    // Far-off ends: keep only the part near the screen, one pixel of margin all round.
    if (!cutToBox(ax, ay, bx, by, -1.0, width_, height_)) return;
    ax = std::nearbyint(ax);
    ay = std::nearbyint(ay);
    bx = std::nearbyint(bx);
    by = std::nearbyint(by);
  }
  drawRoundedLine(static_cast<long long>(ax), static_cast<long long>(ay),
                  static_cast<long long>(bx), static_cast<long long>(by), colour);
}

// One pixel per step along the longer axis (the major one), k = 0 .. n with n the longer
// extent; along the other axis the pixel nearest the exact line:
//   major = a1 + s k,  minor = b1 + round(k db / n)
// Only the steps whose major coordinate lies on the screen are taken, so the work is bounded
// by the screen size however long the line is.
void Framebuffer::drawRoundedLine(long long x1, long long y1, long long x2, long long y2,
                                  Colour colour) {
  const long long dx = x2 - x1, dy = y2 - y1;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const long long n = alongX ? std::llabs(dx) : std::llabs(dy);
  if (n == 0) {
    plot(x1, y1, colour);
    return;
  }
  const long long a1 = alongX ? x1 : y1;
  const long long b1 = alongX ? y1 : x1;
  const long long db = alongX ? dy : dx;
  const long long s = (alongX ? dx : dy) > 0 ? 1 : -1;
  const long long limit = alongX ? width_ : height_;
  const long long kFirst = std::max(0LL, s > 0 ? -a1 : a1 - (limit - 1));
  const long long kLast = std::min(n, s > 0 ? limit - 1 - a1 : a1);
  for (long long k = kFirst; k <= kLast; ++k) {
    const long long a = a1 + s * k;
    const long long b = b1 + roundedQuotient(k * db, n);
    if (alongX) {
      plot(a, b, colour);
    } else {
      plot(b, a, colour);
    }
  }
}

}  // namespace kestrel
