#include "surfaces/rotation.h"

#include <cmath>

#include "core/number_format.h"

namespace kestrel {
namespace {

// The pivot of the rotation: the trailing edge of the unit chord.
constexpr float kPivotX = 1.0f;
constexpr float kPivotY = 0.0f;

/// Trailing-edge mean height ym = (y1 + yL) / 2.
float trailingEdgeHeight(const Outline& p) {
  return static_cast<float>((static_cast<double>(p.y.front()) + p.y.back()) / 2.0);
}

}  // namespace

std::string chordAngleLine(float degrees) {
  return formatPattern("Angle = ##.######## Deg", {degrees});
}

float chordAngleOf(const Outline& p, std::size_t e) {
  // a = atan((ye - ym - y0) / (xe - x0))
  const float ym = trailingEdgeHeight(p);
  const double rise = static_cast<double>(p.y[e]) - ym - kPivotY;
  const double run = static_cast<double>(p.x[e]) - kPivotX;
  return static_cast<float>(std::atan(rise / run));
}

ChordTransform rotateToChord(Outline& p, std::span<float> slopes, std::size_t e, float a) {
  const float ym = trailingEdgeHeight(p);
  const double c = static_cast<float>(std::cos(static_cast<double>(a)));
  const double s = static_cast<float>(std::sin(static_cast<double>(a)));
  const double tau = static_cast<float>(std::tan(static_cast<double>(a)));
  const double x0 = kPivotX, y0 = kPivotY;
  const std::size_t count = p.size();
  for (std::size_t i = 0; i < count; ++i) {
    float& x = p.x[i];
    float& y = p.y[i];
    const double xOld = x;
    // y = y - ym; x = (x - x0) c + x0 + (y - y0) s; y = (y - y0) c - (xOld - x0) s + y0.
    y = static_cast<float>(y - static_cast<double>(ym));
    x = static_cast<float>((xOld - x0) * c + x0 + (y - y0) * s);
    y = static_cast<float>((y - y0) * c - (xOld - x0) * s + y0);
    slopes[i] = static_cast<float>(slopes[i] - tau);
  }
  const double xe = p.x[e];

  // Both trailing-edge points get their mean x; their y values stay.
  p.x.back() = static_cast<float>((static_cast<double>(p.x.front()) + p.x.back()) / 2.0);
  p.x.front() = p.x.back();

  // Leading edge to x = 0 (its x after the turn), then the chord scaled to 1.
  for (float& x : p.x) x = static_cast<float>(x - xe);
  const double chord = p.x.front();
  for (std::size_t i = 0; i < count; ++i) {
    p.x[i] = static_cast<float>(p.x[i] / chord);
    p.y[i] = static_cast<float>(p.y[i] / chord);
  }
  return {ym, a, xe, chord};
}

void undoChordTransform(std::vector<float>& xs, std::vector<float>& ys, const ChordTransform& t) {
  const double c = std::cos(static_cast<double>(t.angle));
  const double s = std::sin(static_cast<double>(t.angle));
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Scaled and moved back, then turned back about the pivot and raised again.
    const double u = xs[i] * t.chord + t.shift - kPivotX, v = ys[i] * t.chord - kPivotY;
    xs[i] = static_cast<float>(u * c - v * s + kPivotX);
    ys[i] = static_cast<float>(u * s + v * c + kPivotY + t.height);
  }
}

}  // namespace kestrel
