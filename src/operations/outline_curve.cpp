/*
 * Moves sections between their own coordinates and a chord frame, and reads surfaces between their
 * points through splines in arc length. A frame comes either from the first points or from the
 * leading edge of an outline spline built in the original coordinates. OutlineCurve joins both
 * surfaces into one run of knots, builds the x and y splines, locates the leading edge on them,
 * and then splits the knots there into two sides. A query for a chordwise x brackets the crossing
 * among a side's knots, refines it on the x spline, and reads y at the parameter found.
 */
#include "operations/outline_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrel {

// Shifts, turns the chord onto the x axis and divides by its length; fromChord undoes these in
// reverse order. With the leading edge at (1, 0), direction (0, 1) and length 2, the point (1, 2)
// becomes (1, 0). The length must not be zero.
Point2 ChordFrame::toChord(Point2 p) const {
  const double dx = p.x - leadingEdge.x, dy = p.y - leadingEdge.y;
  return {(dx * cosine + dy * sine) / length, (dy * cosine - dx * sine) / length};
}

Point2 ChordFrame::fromChord(Point2 p) const {
  return {leadingEdge.x + length * (p.x * cosine - p.y * sine),
          leadingEdge.y + length * (p.x * sine + p.y * cosine)};
}

namespace {

template <typename Real>
ChordFrame frameFrom(const BasicSurfaces<Real>& s, Point2 leadingEdge) {
  ChordFrame frame;
  frame.leadingEdge = leadingEdge;
  // Widened before adding, so float coordinates are averaged in double. Both surfaces must be
  // non-empty, which the callers check.
  const double endX = (static_cast<double>(s.upperX.back()) + s.lowerX.back()) / 2.0;
  const double endY = (static_cast<double>(s.upperY.back()) + s.lowerY.back()) / 2.0;
  const double tx = endX - frame.leadingEdge.x, ty = endY - frame.leadingEdge.y;
  const double length = std::hypot(tx, ty);
  // If the chord has no length, the default direction and unit length stay, which keeps toChord
  // from dividing by zero.
  if (!(length > 0.0)) return frame;
  frame.length = length;
  frame.cosine = tx / length;
  frame.sine = ty / length;
  return frame;
}

}  // namespace

template <typename Real>
ChordFrame chordFrameOf(const BasicSurfaces<Real>& s) {
  if (s.upperX.size() < 2 || s.lowerX.size() < 2) return {};
  // The default frame changes no coordinate and just widens to double, so the leading edge found
  // is in the surfaces' own coordinates, as frameFrom expects.
  const OutlineCurve curve(toChordPoints(s, ChordFrame{}));
  return frameFrom(s, curve.at(curve.leadingEdge()));
}

template <typename Real>
ChordFrame pointFrameOf(const BasicSurfaces<Real>& s) {
  if (s.upperX.size() < 2 || s.lowerX.size() < 2) return {};
  return frameFrom(s, {(static_cast<double>(s.upperX.front()) + s.lowerX.front()) / 2.0,
                       (static_cast<double>(s.upperY.front()) + s.lowerY.front()) / 2.0});
}

namespace {

template <typename Real>
SurfacePoints toChordSurface(const std::vector<Real>& x, const std::vector<Real>& y,
                             const ChordFrame& frame) {
  SurfacePoints surface;
  surface.x.resize(x.size());
  surface.y.resize(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const Point2 p = frame.toChord({x[i], y[i]});
    surface.x[i] = p.x;
    surface.y[i] = p.y;
  }
  return surface;
}

template <typename Real>
void fromChordSurface(const SurfacePoints& surface, const ChordFrame& frame, std::vector<Real>& x,
                      std::vector<Real>& y) {
  x.resize(surface.size());
  y.resize(surface.size());
  for (std::size_t i = 0; i < surface.size(); ++i) {
    const Point2 p = frame.fromChord({surface.x[i], surface.y[i]});
    x[i] = static_cast<Real>(p.x);
    y[i] = static_cast<Real>(p.y);
  }
}

}  // namespace

template <typename Real>
SectionPoints toChordPoints(const BasicSurfaces<Real>& s, const ChordFrame& frame) {
  return {toChordSurface(s.upperX, s.upperY, frame), toChordSurface(s.lowerX, s.lowerY, frame)};
}

template <typename Real>
BasicSurfaces<Real> fromChordPoints(const SectionPoints& points, const ChordFrame& frame) {
  BasicSurfaces<Real> s;
  fromChordSurface(points.upper, frame, s.upperX, s.upperY);
  fromChordSurface(points.lower, frame, s.lowerX, s.lowerY);
  return s;
}

template <typename Real>
BasicSurfaces<Real> fromChordPoints(const SectionPoints& points, const ChordFrame& frame,
                                    const SectionPoints& before,
                                    const BasicSurfaces<Real>& original) {
  // Every point is converted first; those that did not move are then overwritten with their
  // original values, since the trip through the frame and back can alter the last digits.
  BasicSurfaces<Real> s = fromChordPoints<Real>(points, frame);
  const auto keep = [](const SurfacePoints& now, const SurfacePoints& was,
                       const std::vector<Real>& x, const std::vector<Real>& y,
                       std::vector<Real>& outX, std::vector<Real>& outY) {
    // Points are matched by index, so a surface whose number of points has changed keeps the
    // converted values throughout.
    if (now.size() != was.size()) return;
    for (std::size_t i = 0; i < now.size(); ++i) {
      // Exact equality is intended: a tolerance would discard small but real changes. It works
      // when the points that an operation leaves alone are copied unaltered from before.
      if (now.x[i] == was.x[i] && now.y[i] == was.y[i]) {
        outX[i] = x[i];
        outY[i] = y[i];
      }
    }
  };
  keep(points.upper, before.upper, original.upperX, original.upperY, s.upperX, s.upperY);
  keep(points.lower, before.lower, original.lowerX, original.lowerY, s.lowerX, s.lowerY);
  return s;
}

template ChordFrame chordFrameOf(const Surfaces&);
template ChordFrame chordFrameOf(const PreciseSurfaces&);
template ChordFrame pointFrameOf(const Surfaces&);
template ChordFrame pointFrameOf(const PreciseSurfaces&);
template SectionPoints toChordPoints(const Surfaces&, const ChordFrame&);
template SectionPoints toChordPoints(const PreciseSurfaces&, const ChordFrame&);
template Surfaces fromChordPoints(const SectionPoints&, const ChordFrame&, const SectionPoints&,
                                  const Surfaces&);
template PreciseSurfaces fromChordPoints(const SectionPoints&, const ChordFrame&,
                                         const SectionPoints&, const PreciseSurfaces&);
// Real appears in neither parameter, so it cannot be deduced and has to be named here and by
// callers.
template Surfaces fromChordPoints<float>(const SectionPoints&, const ChordFrame&);
template PreciseSurfaces fromChordPoints<double>(const SectionPoints&, const ChordFrame&);

// The natural spline: second derivatives M with M = 0 at both ends and, between,
// h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (d[i] - d[i-1]), d the slopes of
// the intervals; solved by the Thomas algorithm (diagonally dominant, so without pivoting).
CubicSpline::CubicSpline(std::vector<double> t, std::vector<double> f)
    : t_(std::move(t)), f_(std::move(f)), second_(t_.size(), 0.0) {
  // Knots must increase strictly, because each interval's length is a divisor here and in value
  // and slope.
  const std::size_t n = t_.size();
  // With fewer than three knots the second derivatives stay zero, so two points give a straight
  // line.
  if (n < 3) return;
  // Row 0 starts as 1 * M[0] = 0, so eliminating with it at i = 1 changes nothing and the loop
  // needs no special case.
  std::vector<double> diagonal(n, 1.0), upper(n, 0.0), side(n, 0.0);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double h0 = t_[i] - t_[i - 1], h1 = t_[i + 1] - t_[i];
    const double lower = h0;
    diagonal[i] = 2.0 * (h0 + h1);
    upper[i] = h1;
    side[i] = 6.0 * ((f_[i + 1] - f_[i]) / h1 - (f_[i] - f_[i - 1]) / h0);
    // Elimination of the sub-diagonal with the row before.
    const double factor = lower / diagonal[i - 1];
    diagonal[i] -= factor * upper[i - 1];
    side[i] -= factor * side[i - 1];
  }
  // Runs from n - 2 down to 1; the two end values keep the zero they were given at construction.
  for (std::size_t i = n - 1; i-- > 1;) {
    second_[i] = (side[i] - upper[i] * second_[i + 1]) / diagonal[i];
  }
}

std::size_t CubicSpline::interval(double t) const {
  const auto it = std::upper_bound(t_.begin(), t_.end(), t);
  const std::size_t k = static_cast<std::size_t>(it - t_.begin());
  // Clamping makes a parameter outside the knots use the first or last interval, whose cubic is
  // then extended. For knots 0, 1, 2 the parameter 1 gives interval 1, 2 also gives 1, and -1
  // gives 0. At least two knots are needed.
  return std::clamp<std::size_t>(k, 1, t_.size() - 1) - 1;
}

double CubicSpline::value(double t) const {
  if (t_.size() < 2) return f_.empty() ? 0.0 : f_.front();
  const std::size_t k = interval(t);
  const double h = t_[k + 1] - t_[k];
  // The weights a and b sum to 1, and the cubic terms vanish where either is 0 or 1, so the curve
  // passes through the knots exactly up to rounding.
  const double a = (t_[k + 1] - t) / h, b = (t - t_[k]) / h;
  return a * f_[k] + b * f_[k + 1] +
         ((a * a * a - a) * second_[k] + (b * b * b - b) * second_[k + 1]) * h * h / 6.0;
}

double CubicSpline::slope(double t) const {
  if (t_.size() < 2) return 0.0;
  const std::size_t k = interval(t);
  const double h = t_[k + 1] - t_[k];
  const double a = (t_[k + 1] - t) / h, b = (t - t_[k]) / h;
  // The derivative of value in t: a falls and b rises at the rate 1 / h, which turns h^2 / 6 into
  // h / 6.
  return (f_[k + 1] - f_[k]) / h +
         ((1.0 - 3.0 * a * a) * second_[k] + (3.0 * b * b - 1.0) * second_[k + 1]) * h / 6.0;
}

namespace {

/// The cumulative chord length of a surface's points from its first.
std::vector<double> arcOf(const SurfacePoints& surface) {
  std::vector<double> arc(surface.size(), 0.0);
  for (std::size_t i = 1; i < surface.size(); ++i) {
    arc[i] = arc[i - 1] +
             std::hypot(surface.x[i] - surface.x[i - 1], surface.y[i] - surface.y[i - 1]);
  }
  return arc;
}

}  // namespace

OutlineCurve::OutlineCurve(const SectionPoints& section)
    : upperArc_(arcOf(section.upper)), lowerArc_(arcOf(section.lower)) {
  shared_ = upperArc_.empty() ? 0.0 : upperArc_.back();
  // upperParameter and lowerParameter count from le_, so it must hold the shared point's arc
  // length while the knots are laid down.
  le_ = shared_;
  end_ = le_ + (lowerArc_.empty() ? 0.0 : lowerArc_.back());
  std::vector<double> s, x, y;
  const auto add = [&](double at, double px, double py) {
    // A repeated point (the shared leading edge, a doubled station) has no segment of its own.
    if (!s.empty() && !(at > s.back())) return;
    s.push_back(at);
    x.push_back(px);
    y.push_back(py);
  };
  // Walked from the trailing edge to the nose, so the parameters rise from 0. The lower surface
  // continues from there, and its first point is dropped if it falls on the same parameter.
  for (std::size_t i = section.upper.size(); i-- > 0;) {
    add(upperParameter(i), section.upper.x[i], section.upper.y[i]);
  }
  for (std::size_t i = 0; i < section.lower.size(); ++i) {
    add(lowerParameter(i), section.lower.x[i], section.lower.y[i]);
  }
  x_ = CubicSpline(s, x);
  y_ = CubicSpline(s, y);
  // Needs the splines to exist already. With fewer than three knots the shared point remains the
  // leading edge.
  if (s.size() >= 3) le_ = farthestNear(shared_);
  for (std::size_t k = 0; k < s.size(); ++k) {
    // Strict comparisons here and in the lower loop leave out a knot lying exactly at le_; the
    // node added for the leading edge stands in for it, so no parameter occurs twice on a side.
    if (s[k] < le_) {
      upperSide_.s.push_back(s[k]);
      upperSide_.x.push_back(x[k]);
    }
  }
  const double leX = x_.value(le_);
  upperSide_.s.push_back(le_);
  upperSide_.x.push_back(leX);
  lowerSide_.s.push_back(le_);
  lowerSide_.x.push_back(leX);
  for (std::size_t k = 0; k < s.size(); ++k) {
    if (s[k] > le_) {
      lowerSide_.s.push_back(s[k]);
      lowerSide_.x.push_back(x[k]);
    }
  }
  // Counted in the order of x rising (the upper side from its end): the nodes from the last
  // break of monotony to the trailing edge.
  const auto monotoneTail = [](const std::vector<double>& v, bool falling) {
    const std::size_t n = v.size();
    const auto node = [&](std::size_t k) { return falling ? v[n - 1 - k] : v[k]; };
    // For x values 0, -0.0002, 0.01, 0.5, 1 the walk back from the end stops at index 1, because
    // the step from 0 to -0.0002 falls. Both sides hold at least the leading edge, so n - 1 cannot
    // wrap.
    std::size_t from = n - 1;
    while (from > 0 && node(from - 1) < node(from)) --from;
    return from;
  };
  upperSide_.monotoneFrom = monotoneTail(upperSide_.x, true);
  lowerSide_.monotoneFrom = monotoneTail(lowerSide_.x, false);
}

double OutlineCurve::farthestNear(double s) const {
  // The distance from the trailing edge's middle has one maximum near the nose: a golden-
  // section search over the knots' spans either side of the shared point.
  const std::vector<double>& knots = x_.knots();
  const Point2 te{(x_.value(0.0) + x_.value(end_)) / 2.0, (y_.value(0.0) + y_.value(end_)) / 2.0};
  const auto k = static_cast<std::size_t>(std::lower_bound(knots.begin(), knots.end(), s) - knots.begin());
  // Three knots either way, cut off at the ends of the outline. The search relies on the distance
  // having a single peak within this span.
  double a = knots[k >= 3 ? k - 3 : 0], b = knots[std::min(k + 3, knots.size() - 1)];
  const auto far = [&](double t) { return std::hypot(x_.value(t) - te.x, y_.value(t) - te.y); };
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int pass = 0; pass < 200 && b - a > 1e-15 * (1.0 + end_); ++pass) {
    const double c = b - ratio * (b - a), d = a + ratio * (b - a);
    // The larger distance shows which outer part cannot hold the peak. Each pass keeps about 0.618
    // of the span, and the limit on passes ends the loop if rounding stops it from shrinking.
    if (far(c) > far(d)) {
      b = d;
    } else {
      a = c;
    }
  }
  return 0.5 * (a + b);
}

double OutlineCurve::solveX(double x, double a, double b) const {
  // Bisection safeguarding Newton's steps on x(s) - x in [a, b], where the sign changes.
  double fa = x_.value(a) - x;
  double s = 0.5 * (a + b);
  for (int pass = 0; pass < 100; ++pass) {
    const double f = x_.value(s) - x;
    if (f == 0.0) return s;
    // The end whose sign matches is moved up to s, so the root stays between a and b.
    if ((f < 0.0) == (fa < 0.0)) {
      a = s;
      fa = f;
    } else {
      b = s;
    }
    const double d = x_.slope(s);
    double next = d != 0.0 ? s - f / d : 0.5 * (a + b);
    // A Newton step that leaves the bracket, or is NaN, is replaced by the midpoint; this matters
    // near the nose, where x(s) is almost flat.
    if (!(next > a && next < b)) next = 0.5 * (a + b);
    if (std::abs(next - s) < 1e-15 * (1.0 + std::abs(s))) return next;
    s = next;
  }
  return s;
}

std::optional<std::pair<double, double>> OutlineCurve::crossing(const Side& side, double x,
                                                                bool falling) {
  const std::vector<double>& v = side.x;
  const std::size_t n = v.size();
  if (n < 2) return std::nullopt;
  // The side's nodes in the order of x rising: the upper side is walked from its end.
  const auto node = [&](std::size_t k) { return falling ? v[n - 1 - k] : v[k]; };
  const auto param = [&](std::size_t k) { return falling ? side.s[n - 1 - k] : side.s[k]; };
  // An x at or beyond either end has no bracket here; upperAtX and lowerAtX choose the end to
  // return.
  if (!(x > node(0) && x < node(n - 1))) return std::nullopt;
  std::size_t j = 0;
  if (x > node(side.monotoneFrom)) {
    // The crossing nearest the trailing edge lies in the monotonic tail.
    std::size_t lo = side.monotoneFrom, hi = n - 1;  // node(lo) < x <= node(hi)
    while (hi - lo > 1) {
      const std::size_t mid = (lo + hi) / 2;
      (node(mid) < x ? lo : hi) = mid;
    }
    j = lo;
  } else {
    // Walks from the tail towards the nose, so the first change of side found is the one nearest
    // the trailing edge. If none is found, j wraps past zero, which the check after the loop
    // detects.
    for (j = side.monotoneFrom; j-- > 0;) {
      if ((node(j) < x) != (node(j + 1) < x)) break;
    }
    if (j == static_cast<std::size_t>(-1)) return std::nullopt;
  }
  // On the upper side the parameter falls as x rises, so the pair is put in ascending order for
  // solveX.
  const double a = param(j), b = param(j + 1);
  return std::pair{std::min(a, b), std::max(a, b)};
}

double OutlineCurve::upperAtX(double x) const {
  if (upperSide_.x.size() < 2) return le_;
  if (const auto span = crossing(upperSide_, x, true)) return solveX(x, span->first, span->second);
  // Without a crossing, x lies either at or behind the trailing edge, which gives that end, or at
  // or ahead of the leading edge, which gives le_. The upper side is stored from its trailing
  // edge, hence front here and back in lowerAtX.
  return x >= upperSide_.x.front() ? upperSide_.s.front() : le_;
}

double OutlineCurve::lowerAtX(double x) const {
  if (lowerSide_.x.size() < 2) return le_;
  if (const auto span = crossing(lowerSide_, x, false)) return solveX(x, span->first, span->second);
  return x >= lowerSide_.x.back() ? lowerSide_.s.back() : le_;
}

// Goes through the parameter because y is a spline in arc length, not in x; an x outside the
// surface therefore yields the y of the nearer end.
double upperYAt(const OutlineCurve& curve, double x) { return curve.at(curve.upperAtX(x)).y; }
double lowerYAt(const OutlineCurve& curve, double x) { return curve.at(curve.lowerAtX(x)).y; }

}  // namespace kestrel
