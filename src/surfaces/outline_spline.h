#pragma once
// The spline of a section read from a file: a parametric cubic in double through every point
// of the outline, from the upper trailing edge round the nose to the lower one, so that both
// surfaces meet at the nose with one tangent. Its parameter is the square root of the distance
// between neighbouring points (centripetal), which runs smoothly round the nose where x turns
// back, and there follows the outline more closely than the distance itself: a 0012 read from
// 61 points a surface and read at 160 stations moves by 8e-6 of the chord at the first station
// behind the nose, against 1.2e-5 with the distance as the parameter. The leading edge is found
// on it as the point farthest from the trailing edge's middle, and each surface is read at its
// stations by solving x(s) = station along it.

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "core/work_array.h"

namespace kestrel {

/// The spline's arrays, each written whole before it is read.
using SplineArray = std::vector<double, UnsetAllocator<double>>;

struct SplinePoint {
  double x = 0.0, y = 0.0;
};

/// A place on the spline: a segment (from point `segment` to the next) and the parameter
/// within it, from 0 to the segment's length.
struct SplinePlace {
  std::size_t segment = 0;
  double t = 0.0;
};

class OutlineSpline {
 public:
  /// The spline through the points (at least two, no two neighbours alike): second derivatives
  /// continuous, the ends not-a-knot (the first and last pair of segments one cubic each), which
  /// leaves no assumed curvature at the trailing edge. Fewer than four points give straight
  /// segments' natural ends.
  OutlineSpline(SplineArray x, SplineArray y);

  std::size_t size() const { return x_.size(); }
  std::size_t segments() const { return h_.size(); }
  double length(std::size_t segment) const { return h_[segment]; }
  SplinePoint node(std::size_t i) const { return {x_[i], y_[i]}; }

  SplinePoint at(SplinePlace place) const;
  /// The derivative with respect to the parameter.
  SplinePoint slope(SplinePlace place) const;
  /// x (or y) along a segment as c0 + u (c1 + u (c2 + u c3)), u from 0 to 1 over it.
  std::array<double, 4> cubic(std::size_t segment, bool ofY) const;

 private:
  SplineArray x_, y_, h_;
  /// Second derivatives at the points.
  SplineArray mx_, my_;
};

/// The place on the spline farthest from `from`, on the segments beside point `near` (the
/// point of the outline farthest from it): where the distance is greatest the direction from
/// `from` is normal to the spline.
SplinePlace farthestPlace(const OutlineSpline& spline, std::size_t near, SplinePoint from);

/// No point of the spline's, for leadingEdgePlace.
inline constexpr std::size_t kNoPoint = static_cast<std::size_t>(-1);

/// How much nearer than the farthest place of the spline (as a fraction of the chord) a point
/// the file gives as its leading edge may lie and still be taken as it. Near a round nose the
/// distance hardly changes along the outline: the spline through 100 points a surface of the
/// chord-frame 2412, its x out by 2e-7 beside the nose, puts its farthest place 1e-4 from the
/// file's own nose point along the outline, which would turn the chord by 1e-4.
inline constexpr double kLeadingEdgeResolution = 2e-6;

/// The leading edge on the spline: its place farthest from `from` beside point `near`, or point
/// `given` (kNoPoint for none) where that lies no more than kLeadingEdgeResolution of the
/// distance nearer.
SplinePlace leadingEdgePlace(const OutlineSpline& spline, std::size_t near, std::size_t given,
                             SplinePoint from);

/// The points of one surface at the stations (ascending x, on the unit chord), computed in
/// double and given as floats: the surface runs along the spline from the leading edge at
/// `leadingEdge` to the first point (`forward` false, the upper surface of the Selig order) or
/// to the last; x is the station and y where the spline's x is the station. A station before
/// the leading edge's x takes the leading edge's y; the station 1, and one beyond the trailing
/// edge's x, is the trailing edge itself, which a cambered section's surface may end short of
/// or beyond.
void surfaceAtStations(const OutlineSpline& spline, SplinePlace leadingEdge, bool forward,
                       std::span<const float> stations, std::vector<float>& x,
                       std::vector<float>& y);

}  // namespace kestrel
