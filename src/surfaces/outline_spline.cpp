#include "surfaces/outline_spline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kestrel {
namespace {

/// Parameter steps per segment of the search for the farthest place, before its refinement.
constexpr int kFarthestSteps = 32;
/// Halvings of the refinements: enough to reach a double's resolution of any segment.
constexpr int kMostHalvings = 80;

/// The second derivatives of the spline at the points, for x and y at once (the system is the
/// same), by the tridiagonal elimination of the unknowns 1 .. n-1 (n the segments); the ends
/// follow from the not-a-knot conditions, or are 0 (natural) with fewer than three segments.
/// One pass forward and one back, two divisions a point.
void solveSecondDerivatives(const SplineArray& h, const SplineArray& x, const SplineArray& y,
                            SplineArray& mx, SplineArray& my) {
  const std::size_t n = h.size();
  if (n < 2) {
    mx.assign(n + 1, 0.0);
    my.assign(n + 1, 0.0);
    return;
  }
  // Every value is written below: rows 1 .. n-1 by the elimination, the ends after it.
  mx.resize(n + 1);
  my.resize(n + 1);
  const bool notAKnot = n >= 3;
  // After the forward pass row i reads M_i + reduced_i M_{i+1} = (mx_i, my_i); the first row
  // has no unknown before it, so its reduced_0 is 0.
  SplineArray reduced(n);
  reduced[0] = 0.0;
  mx[0] = my[0] = mx[n] = my[n] = 0.0;
  double previousX = (x[1] - x[0]) / h[0], previousY = (y[1] - y[0]) / h[0];
  for (std::size_t i = 1; i < n; ++i) {
    double a = i == 1 ? 0.0 : h[i - 1], b = 2.0 * (h[i - 1] + h[i]), c = i == n - 1 ? 0.0 : h[i];
    if (notAKnot && i == 1) {
      // M_0 = ((h0 + h1) M_1 - h0 M_2) / h1: the first two segments one cubic.
      b += h[0] * (h[0] + h[1]) / h[1];
      c -= h[0] * h[0] / h[1];
    }
    if (notAKnot && i == n - 1) {
      // M_n = ((h_{n-2} + h_{n-1}) M_{n-1} - h_{n-1} M_{n-2}) / h_{n-2}: the last two one cubic.
      b += h[n - 1] * (h[n - 1] + h[n - 2]) / h[n - 2];
      a -= h[n - 1] * h[n - 1] / h[n - 2];
    }
    const double inverse = 1.0 / h[i];
    const double dividedX = (x[i + 1] - x[i]) * inverse, dividedY = (y[i + 1] - y[i]) * inverse;
    const double toPivot = 1.0 / (b - a * reduced[i - 1]);
    reduced[i] = c * toPivot;
    mx[i] = (6.0 * (dividedX - previousX) - a * mx[i - 1]) * toPivot;
    my[i] = (6.0 * (dividedY - previousY) - a * my[i - 1]) * toPivot;
    previousX = dividedX;
    previousY = dividedY;
  }
  for (std::size_t i = n - 1; i-- > 1;) {
    mx[i] -= reduced[i] * mx[i + 1];
    my[i] -= reduced[i] * my[i + 1];
  }
  if (notAKnot) {
    const auto start = [&](const SplineArray& m) {
      return ((h[0] + h[1]) * m[1] - h[0] * m[2]) / h[1];
    };
    const auto end = [&](const SplineArray& m) {
      return ((h[n - 2] + h[n - 1]) * m[n - 1] - h[n - 1] * m[n - 2]) / h[n - 2];
    };
    mx[0] = start(mx);
    my[0] = start(my);
    mx[n] = end(mx);
    my[n] = end(my);
  }
}

/// The squared distance's change along the spline, halved: positive where the spline moves
/// away from `from`.
double receding(const OutlineSpline& spline, SplinePlace place, SplinePoint from) {
  const SplinePoint p = spline.at(place), d = spline.slope(place);
  return (p.x - from.x) * d.x + (p.y - from.y) * d.y;
}

double squaredDistance(SplinePoint a, SplinePoint b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

/// The farthest place of one segment from `from`: the best of a few steps, then the root of the
/// distance's change beside it where there is one.
SplinePlace farthestOnSegment(const OutlineSpline& spline, std::size_t segment, SplinePoint from) {
  const double length = spline.length(segment);
  const double step = length / kFarthestSteps;
  double bestT = 0.0, best = -1.0;
  for (int k = 0; k <= kFarthestSteps; ++k) {
    const double t = k == kFarthestSteps ? length : step * k;
    if (const double d = squaredDistance(spline.at({segment, t}), from); d > best) {
      best = d;
      bestT = t;
    }
  }
  double lo = std::max(0.0, bestT - step), hi = std::min(length, bestT + step);
  if (!(receding(spline, {segment, lo}, from) > 0.0) ||
      !(receding(spline, {segment, hi}, from) < 0.0)) {
    return {segment, bestT};
  }
  for (int k = 0; k < kMostHalvings && hi - lo > 0.0; ++k) {
    const double middle = (lo + hi) / 2.0;
    if (middle <= lo || middle >= hi) break;
    (receding(spline, {segment, middle}, from) > 0.0 ? lo : hi) = middle;
  }
  return {segment, (lo + hi) / 2.0};
}

/// One stretch of a surface along a segment, from `near` (the nose's side) to `far`, in the
/// segment's u from 0 to 1.
struct Piece {
  std::size_t segment;
  double near, far;
};

double cubicAt(const std::array<double, 4>& c, double u) {
  return c[0] + u * (c[1] + u * (c[2] + u * c[3]));
}

/// The u in the piece where x is `station`, x at the near end below it and at the far end not:
/// Newton's steps on the segment's cubic in x, kept within the bracket, halving it where a
/// step would leave it, until x is the station to a few units of a double's last place on the
/// unit chord (the rounding of x itself keeps the steps from settling any closer).
double solveStation(const std::array<double, 4>& c, const Piece& piece, double station,
                    double nearX, double farX) {
  constexpr double kCloseEnough = 4.0 * std::numeric_limits<double>::epsilon();
  double below = piece.near, above = piece.far;  // x < station at below, >= at above
  double u = below + (above - below) * (station - nearX) / (farX - nearX);
  if (!std::isfinite(u)) u = (below + above) / 2.0;
  for (int k = 0; k < kMostHalvings; ++k) {
    const double f = cubicAt(c, u) - station;
    if (std::fabs(f) <= kCloseEnough) break;
    (f < 0.0 ? below : above) = u;
    const double next = u - f / (c[1] + u * (2.0 * c[2] + 3.0 * u * c[3]));
    // The bracket's ends count as inside: a station at a point of the file (a section read at
    // its own stations) has its root there.
    u = (next - below) * (next - above) <= 0.0 ? next : (below + above) / 2.0;
  }
  return u;
}

}  // namespace

OutlineSpline::OutlineSpline(SplineArray x, SplineArray y)
    : x_(std::move(x)), y_(std::move(y)) {
  const std::size_t n = x_.size() < 2 ? 0 : x_.size() - 1;
  h_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = x_[i + 1] - x_[i], dy = y_[i + 1] - y_[i];
    h_[i] = std::sqrt(std::sqrt(dx * dx + dy * dy));
  }
  solveSecondDerivatives(h_, x_, y_, mx_, my_);
}

SplinePoint OutlineSpline::at(SplinePlace place) const {
  const std::size_t i = place.segment;
  const double h = h_[i], b = place.t / h, a = 1.0 - b;
  // The symmetric form: exact at both ends of the segment.
  const double ca = (a * a * a - a) * h * h / 6.0, cb = (b * b * b - b) * h * h / 6.0;
  return {a * x_[i] + b * x_[i + 1] + ca * mx_[i] + cb * mx_[i + 1],
          a * y_[i] + b * y_[i + 1] + ca * my_[i] + cb * my_[i + 1]};
}

std::array<double, 4> OutlineSpline::cubic(std::size_t i, bool ofY) const {
  const SplineArray& v = ofY ? y_ : x_;
  const SplineArray& m = ofY ? my_ : mx_;
  const double q = h_[i] * h_[i] / 6.0;
  return {v[i], v[i + 1] - v[i] - q * (2.0 * m[i] + m[i + 1]), 3.0 * q * m[i],
          q * (m[i + 1] - m[i])};
}

SplinePoint OutlineSpline::slope(SplinePlace place) const {
  const std::size_t i = place.segment;
  const double h = h_[i], b = place.t / h, a = 1.0 - b;
  const double ca = -(3.0 * a * a - 1.0) * h / 6.0, cb = (3.0 * b * b - 1.0) * h / 6.0;
  return {(x_[i + 1] - x_[i]) / h + ca * mx_[i] + cb * mx_[i + 1],
          (y_[i + 1] - y_[i]) / h + ca * my_[i] + cb * my_[i + 1]};
}

SplinePlace farthestPlace(const OutlineSpline& spline, std::size_t near, SplinePoint from) {
  SplinePlace best{std::min(near, spline.segments() - 1), near < spline.segments() ? 0.0
                                                              : spline.length(near - 1)};
  double bestDistance = squaredDistance(spline.at(best), from);
  for (std::size_t segment : {near > 0 ? near - 1 : near, near}) {
    if (segment >= spline.segments()) continue;
    const SplinePlace place = farthestOnSegment(spline, segment, from);
    if (const double d = squaredDistance(spline.at(place), from); d > bestDistance) {
      bestDistance = d;
      best = place;
    }
  }
  return best;
}

SplinePlace leadingEdgePlace(const OutlineSpline& spline, std::size_t near, std::size_t given,
                             SplinePoint from) {
  const SplinePlace farthest = farthestPlace(spline, near, from);
  if (given >= spline.size()) return farthest;
  const double reach = std::sqrt(squaredDistance(spline.at(farthest), from));
  const SplinePoint point = spline.node(given);
  if (std::sqrt(squaredDistance(point, from)) < reach * (1.0 - kLeadingEdgeResolution)) {
    return farthest;
  }
  return given < spline.segments() ? SplinePlace{given, 0.0}
                                   : SplinePlace{given - 1, spline.length(given - 1)};
}

void surfaceAtStations(const OutlineSpline& spline, SplinePlace leadingEdge, bool forward,
                       std::span<const float> stations, std::vector<float>& x,
                       std::vector<float>& y) {
  x.assign(stations.begin(), stations.end());
  y.resize(stations.size());
  const SplinePoint edge = spline.at(leadingEdge);
  const std::size_t lastSegment = forward ? spline.segments() - 1 : 0;
  const double noseU = leadingEdge.t / spline.length(leadingEdge.segment);
  const Piece first{leadingEdge.segment, noseU, forward ? 1.0 : 0.0};
  const auto farNode = [&](const Piece& p) { return forward ? p.segment + 1 : p.segment; };
  const auto nextPiece = [&](const Piece& p) {
    return forward ? Piece{p.segment + 1, 0.0, 1.0} : Piece{p.segment - 1, 1.0, 0.0};
  };
  Piece piece = first;
  double nearX = edge.x;
  double previous = -std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const double station = stations[i];
    if (station < previous) {
      piece = first;  // stations out of order: the walk starts again at the nose
      nearX = edge.x;
    }
    previous = station;
    if (station <= edge.x) {
      y[i] = static_cast<float>(edge.y);
      continue;
    }
    // The end of the chord is the surface's trailing edge, short of it or beyond.
    const bool trailingEdge = station >= 1.0;
    while ((trailingEdge || spline.node(farNode(piece)).x < station) &&
           piece.segment != lastSegment) {
      nearX = spline.node(farNode(piece)).x;
      piece = nextPiece(piece);
    }
    const SplinePoint end = spline.node(farNode(piece));
    if (trailingEdge || end.x < station) {
      x[i] = static_cast<float>(end.x);  // beyond the trailing edge: the trailing edge itself
      y[i] = static_cast<float>(end.y);
      continue;
    }
    const double u =
        solveStation(spline.cubic(piece.segment, false), piece, station, nearX, end.x);
    y[i] = static_cast<float>(cubicAt(spline.cubic(piece.segment, true), u));
  }
}

}  // namespace kestrel
