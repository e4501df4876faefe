#include "surfaces/rotation.h"

#include <cmath>

#include "writers/number_format.h"

namespace kestrel {
namespace {

// The pivot of the rotation: the trailing edge of the unit chord.
constexpr float kPivotX = 1.0f;
constexpr float kPivotY = 0.0f;

/// Turns each point through -a about the pivot after lowering it by ym; slopes lose tan a.
void turnPoints(Workspace& w, std::size_t count, float ym, float a) {
  const double c = static_cast<float>(std::cos(static_cast<double>(a)));
  const double s = static_cast<float>(std::sin(static_cast<double>(a)));
  const double tau = static_cast<float>(std::tan(static_cast<double>(a)));
  const double x0 = kPivotX, y0 = kPivotY;
  for (std::size_t i = 1; i <= count; ++i) {
    float& x = w.contourPoints.at(1, i);
    float& y = w.contourPoints.at(2, i);
    const double xOld = x;
    // y = y - ym; x = (x - x0) c + x0 + (y - y0) s; y = (y - y0) c - (xOld - x0) s + y0.
    y = static_cast<float>(y - static_cast<double>(ym));
    x = static_cast<float>((xOld - x0) * c + x0 + (y - y0) * s);
    y = static_cast<float>((y - y0) * c - (xOld - x0) * s + y0);
    float& slope = w.splineRhs.at(1, i);
    slope = static_cast<float>(slope - tau);
  }
}

}  // namespace

std::string chordAngleLine(float degrees) {
  return formatPattern("Angle = ##.######## Deg", {degrees});
}

void rotateToChord(Workspace& w, Console& console) {
  console.clearWindow();
  console.locate(12, 30);
  console.write("Performing Rotation");

  const std::size_t count = toIndex(w.denseCount);
  const std::size_t e = toIndex(w.leadingEdgeIndex);
  Grid& p = w.contourPoints;

  // Trailing-edge mean height ym = (y1 + yL) / 2, and the chord angle
  // a = atan((ye - ym - y0) / (xe - x0)), negative when the leading edge lies above ym.
  const float ym = static_cast<float>((static_cast<double>(p.at(2, 1)) + p.at(2, count)) / 2.0);
  const double rise = static_cast<double>(p.at(2, e)) - ym - kPivotY;
  const double run = static_cast<double>(p.at(1, e)) - kPivotX;
  const float a = static_cast<float>(std::atan(rise / run));
  w.chordAngle = a;

  console.locate(13, 28);
  console.write(chordAngleLine(static_cast<float>(a * 180.0 / static_cast<double>(w.pi))));

  turnPoints(w, count, ym, a);
  const double xe = p.at(1, e);

  // Both trailing-edge points get their mean x; their y values stay.
  p.at(1, count) = static_cast<float>((static_cast<double>(p.at(1, 1)) + p.at(1, count)) / 2.0);
  p.at(1, 1) = p.at(1, count);

  // Leading edge to x = 0 (its x after the turn), then the chord scaled to 1.
  for (std::size_t i = 1; i <= count; ++i) p.at(1, i) = static_cast<float>(p.at(1, i) - xe);
  const double chord = p.at(1, 1);
  for (std::size_t i = 1; i <= count; ++i) {
    p.at(1, i) = static_cast<float>(p.at(1, i) / chord);
    p.at(2, i) = static_cast<float>(p.at(2, i) / chord);
  }
}

}  // namespace kestrel
