#pragma once
// A section as the operations see it: both surfaces in double (whether the section's points
// are floats or doubles), in the section's own chord frame (the leading-edge point at (0, 0),
// the middle of the trailing edge at (1, 0)), and a cubic spline through the whole outline in
// its arc length, from the upper trailing edge round the nose to the lower trailing edge, so
// that a surface can be read between its points.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "surfaces/surfaces.h"

namespace kestrel {

struct Point2 {
  double x = 0.0, y = 0.0;
};

/// One surface from the leading edge to the trailing edge.
struct SurfacePoints {
  std::vector<double> x, y;
  std::size_t size() const { return x.size(); }
};

/// The two surfaces of a section in double.
struct SectionPoints {
  SurfacePoints upper, lower;
};

/// The similarity that takes the section's own chord onto (0, 0)-(1, 0), and back.
struct ChordFrame {
  Point2 leadingEdge;
  /// The chord's direction (unit vector) and length.
  double cosine = 1.0, sine = 0.0, length = 1.0;

  Point2 toChord(Point2 p) const;
  Point2 fromChord(Point2 p) const;
};

/// The frame of the surfaces: from the leading edge of their outline's spline (its point
/// farthest from the middle of the trailing edge, near the surfaces' first points) to the
/// middle of their last points.
template <typename Real>
ChordFrame chordFrameOf(const BasicSurfaces<Real>& surfaces);

/// The frame of the points themselves: from the surfaces' shared first point to the middle of
/// their last points (a built section's own x/c, y/c).
template <typename Real>
ChordFrame pointFrameOf(const BasicSurfaces<Real>& surfaces);

/// The surfaces in the frame's chord coordinates, and back (rounded once to the surfaces'
/// number type: a float for single-precision surfaces, nothing lost for double ones).
template <typename Real>
SectionPoints toChordPoints(const BasicSurfaces<Real>& surfaces, const ChordFrame& frame);
template <typename Real>
BasicSurfaces<Real> fromChordPoints(const SectionPoints& points, const ChordFrame& frame);
/// The same, where a point left exactly where it was (`before`, of `original`) keeps its
/// original values, so that an operation that changes nothing changes no digit.
template <typename Real>
BasicSurfaces<Real> fromChordPoints(const SectionPoints& points, const ChordFrame& frame,
                                    const SectionPoints& before,
                                    const BasicSurfaces<Real>& original);

/// A natural cubic spline through values at increasing parameters.
class CubicSpline {
 public:
  CubicSpline() = default;
  CubicSpline(std::vector<double> t, std::vector<double> f);
  double value(double t) const;
  double slope(double t) const;
  const std::vector<double>& knots() const { return t_; }

 private:
  std::size_t interval(double t) const;
  std::vector<double> t_, f_, second_;
};

/// The spline through the outline in its arc length s: s = 0 at the upper trailing edge, `end`
/// at the lower trailing edge; the leading edge, which parts the surfaces, is the point of the
/// spline farthest from the middle of the trailing edge, near the points the surfaces share.
class OutlineCurve {
 public:
  explicit OutlineCurve(const SectionPoints& section);
  Point2 at(double s) const { return {x_.value(s), y_.value(s)}; }
  Point2 tangent(double s) const { return {x_.slope(s), y_.slope(s)}; }
  double leadingEdge() const { return le_; }
  /// The arc length of the point the surfaces share (their first points).
  double sharedPoint() const { return shared_; }
  double end() const { return end_; }
  /// The arc length of point i of a surface (the upper surface counted from the nose).
  double upperParameter(std::size_t i) const { return le_ - upperArc_[i]; }
  double lowerParameter(std::size_t i) const { return le_ + lowerArc_[i]; }
  /// The parameter on the upper (or lower) surface where the outline reaches chordwise x, the
  /// crossing nearest the trailing edge; the trailing edge's own for x beyond it.
  double upperAtX(double x) const;
  double lowerAtX(double x) const;

 private:
  double solveX(double x, double from, double to) const;
  /// The interval of knots [k, k + 1] on the upper (or lower) part where x(s) crosses x.
  std::optional<std::pair<double, double>> upperCrossing(double x) const;
  std::optional<std::pair<double, double>> lowerCrossing(double x) const;
  /// The arc length of the point farthest from the middle of the trailing edge near `s`.
  double farthestNear(double s) const;
  CubicSpline x_, y_;
  /// The nodes of each side for the search of a chordwise x: the knots of the upper part and
  /// the leading edge (x falling), the leading edge and the knots of the lower part (x
  /// rising); whether x is monotonic along each.
  struct Side {
    std::vector<double> s, x;
    /// The nodes from `monotoneFrom` to the trailing edge have x monotonic, so a chordwise x
    /// in their range is found by bisection; the rest (a nose whose x doubles back) is walked.
    std::size_t monotoneFrom = 0;
  };
  Side upperSide_, lowerSide_;
  static std::optional<std::pair<double, double>> crossing(const Side& side, double x,
                                                           bool falling);
  std::vector<double> upperArc_, lowerArc_;
  double le_ = 0.0, end_ = 0.0, shared_ = 0.0;
};

/// y of the upper (or lower) surface at chordwise x, read on the outline's spline.
double upperYAt(const OutlineCurve& curve, double x);
double lowerYAt(const OutlineCurve& curve, double x);

}  // namespace kestrel
