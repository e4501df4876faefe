#include "surfaces/section_properties.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "core/numbers.h"

namespace kestrel {
namespace {

struct Point {
  double x = 0.0, y = 0.0;
};

Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double length(Point a) { return std::hypot(a.x, a.y); }

/// The points of one surface in the section's chord frame: the leading-edge point at (0, 0),
/// the middle of the trailing edge at (1, 0).
class ChordFrame {
 public:
  template <typename Real>
  explicit ChordFrame(const BasicSurfaces<Real>& s) {
    // The leading-edge point, or between the surfaces' first points where they have two.
    origin_ = {(double{s.upperX[0]} + s.lowerX[0]) / 2.0, (double{s.upperY[0]} + s.lowerY[0]) / 2.0};
    const Point trailing = {(double{s.upperX.back()} + s.lowerX.back()) / 2.0,
                            (double{s.upperY.back()} + s.lowerY.back()) / 2.0};
    chord_ = trailing - origin_;
    squared_ = chord_.x * chord_.x + chord_.y * chord_.y;
  }
  double chordLength() const { return std::sqrt(squared_); }
  bool isUsable() const { return squared_ > 0.0 && std::isfinite(squared_); }
  template <typename Real>
  std::vector<Point> surface(const std::vector<Real>& x, const std::vector<Real>& y) const {
    std::vector<Point> points(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
      const Point d = Point{x[i], y[i]} - origin_;
      points[i] = {(d.x * chord_.x + d.y * chord_.y) / squared_, cross(chord_, d) / squared_};
    }
    return points;
  }

 private:
  Point origin_, chord_;
  double squared_ = 0.0;
};

/// An upper point and the place on the lower surface at the same chordwise position: between
/// lower points `lower` and `lower + 1`, a fraction `weight` of the way.
struct MatchedStation {
  std::size_t upper = 0, lower = 0;
  double weight = 0.0;
};

std::vector<MatchedStation> matchStations(const std::vector<Point>& upper,
                                          const std::vector<Point>& lower) {
  std::vector<MatchedStation> matched;
  if (lower.size() < 2) return matched;
  const double first = lower.front().x, last = lower.back().x;
  std::size_t j = 0;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const double x = upper[i].x;
    if (x < first || x > last) continue;
    while (j + 2 < lower.size() && lower[j + 1].x < x) ++j;
    const double span = lower[j + 1].x - lower[j].x;
    const double weight = span > 0.0 ? std::clamp((x - lower[j].x) / span, 0.0, 1.0) : 0.0;
    matched.push_back({i, j, weight});
  }
  return matched;
}

double lowerAt(const std::vector<Point>& lower, const MatchedStation& m) {
  return lower[m.lower].y + m.weight * (lower[m.lower + 1].y - lower[m.lower].y);
}

/// The largest value of f and its position, refined by the parabola through the largest
/// sampled value and its two neighbours.
Point peakOf(const std::vector<double>& x, const std::vector<double>& f) {
  if (x.empty()) return {};
  const std::size_t k =
      static_cast<std::size_t>(std::max_element(f.begin(), f.end()) - f.begin());
  if (k == 0 || k + 1 == x.size()) return {x[k], f[k]};
  const double a = x[k - 1], b = x[k], c = x[k + 1];
  const double fa = f[k - 1], fb = f[k], fc = f[k + 1];
  const double p = (b - a) * (fb - fc), q = (b - c) * (fb - fa);
  if (p - q == 0.0) return {b, fb};
  const double top = std::clamp(b - 0.5 * ((b - a) * p - (b - c) * q) / (p - q), a, c);
  // The parabola's value at its top, from its Lagrange form.
  const double value = fa * (top - b) * (top - c) / ((a - b) * (a - c)) +
                       fb * (top - a) * (top - c) / ((b - a) * (b - c)) +
                       fc * (top - a) * (top - b) / ((c - a) * (c - b));
  return {top, value};
}

/// The radius of the circle through the three points; 0 when they lie on one line.
double circleRadius(Point a, Point b, Point c) {
  const double twiceArea = std::fabs(cross(b - a, c - a));
  if (twiceArea == 0.0) return 0.0;
  return length(b - a) * length(c - a) * length(c - b) / (2.0 * twiceArea);
}

/// The nose circle: the circles through the leading-edge point (the origin of the chord frame)
/// and the k-th point of each surface (k = 1 to 3) have radii that approach the nose's as the
/// square root of their distance from it, so they are extrapolated to a distance of 0 in it.
double leadingEdgeRadius(const std::vector<Point>& upper, const std::vector<Point>& lower) {
  const std::size_t count = std::min<std::size_t>({3, upper.size() - 1, lower.size() - 1});
  double s[3], r[3];
  for (std::size_t k = 0; k < count; ++k) {
    const Point u = upper[k + 1], l = lower[k + 1];
    s[k] = std::sqrt(length({(u.x + l.x) / 2.0, (u.y + l.y) / 2.0}));
    r[k] = circleRadius(Point{}, u, l);
  }
  double radius = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    double weight = 1.0;
    for (std::size_t m = 0; m < count; ++m) {
      if (m != k) weight *= s[m] / (s[m] - s[k]);
    }
    radius += weight * r[k];
  }
  return std::isfinite(radius) ? std::max(radius, 0.0) : 0.0;
}

/// The surface's direction at its trailing edge, as an angle from the chord: the slope of the
/// parabola through its last point and the points about 1 % and 2 % of the chord before it
/// (the last three points of a coarser surface), so that the rounding of points crowded at
/// the trailing edge does not tilt it; the last segment's for two points.
double trailingEdgeDirection(const std::vector<Point>& p) {
  const std::size_t n = p.size();
  const Point end = p[n - 1];
  const double segment = std::atan2(end.y - p[n - 2].y, end.x - p[n - 2].x);
  if (n < 3) return segment;
  const auto pointBefore = [&](double distance, std::size_t latest) {
    std::size_t i = latest;
    while (i > 0 && std::hypot(end.x - p[i].x, end.y - p[i].y) < distance) --i;
    return i;
  };
  const std::size_t middle = pointBefore(0.01, n - 2);
  const std::size_t first = pointBefore(0.02, middle - (middle > 0 ? 1 : 0));
  if (first >= middle) return segment;
  const double x0 = p[first].x, x1 = p[middle].x, x2 = end.x;
  const double slope = p[first].y * (x2 - x1) / ((x0 - x1) * (x0 - x2)) +
                       p[middle].y * (x2 - x0) / ((x1 - x0) * (x1 - x2)) +
                       end.y * ((x2 - x0) + (x2 - x1)) / ((x2 - x0) * (x2 - x1));
  return std::isfinite(slope) ? std::atan(slope) : segment;
}

/// The area inside the outline: over the upper surface from the trailing edge to the nose and
/// back along the lower one, closed across the trailing edge.
double outlineArea(const std::vector<Point>& upper, const std::vector<Point>& lower) {
  double twice = 0.0;
  Point previous = upper.back();
  const auto add = [&](Point p) {
    twice += cross(previous, p);
    previous = p;
  };
  for (std::size_t i = upper.size() - 1; i-- > 0;) add(upper[i]);
  for (std::size_t i = 1; i < lower.size(); ++i) add(lower[i]);
  add(upper.back());
  return std::fabs(twice) / 2.0;
}

}  // namespace

template <typename Real>
double chordLength(const BasicSurfaces<Real>& s) {
  return s.size() < 2 ? 0.0 : static_cast<Real>(ChordFrame(s).chordLength());
}

template <typename Real>
MeanLine meanLineOf(const BasicSurfaces<Real>& s) {
  MeanLine line;
  if (s.size() < 2) return line;
  const ChordFrame frame(s);
  if (!frame.isUsable()) return line;
  for (const MatchedStation& m :
       matchStations(frame.surface(s.upperX, s.upperY), frame.surface(s.lowerX, s.lowerY))) {
    // Halfway between the upper point and the lower surface's place at the same station.
    const auto halfway = [&m](const std::vector<Real>& upper, const std::vector<Real>& lower) {
      const double low = lower[m.lower] + m.weight * (double{lower[m.lower + 1]} - lower[m.lower]);
      return toFloat((upper[m.upper] + low) / 2.0);
    };
    line.x.push_back(halfway(s.upperX, s.lowerX));
    line.y.push_back(halfway(s.upperY, s.lowerY));
  }
  return line;
}

template <typename Real>
SectionProperties measureSection(const BasicSurfaces<Real>& s) {
  // Each property rounded as the surfaces' own values are.
  const auto stored = [](double value) -> double { return static_cast<Real>(value); };
  SectionProperties properties;
  if (s.size() < 2 || s.lowerX.size() < 2) return properties;
  const ChordFrame frame(s);
  if (!frame.isUsable()) return properties;
  const std::vector<Point> upper = frame.surface(s.upperX, s.upperY);
  const std::vector<Point> lower = frame.surface(s.lowerX, s.lowerY);

  std::vector<double> x, thickness, camber;
  for (const MatchedStation& m : matchStations(upper, lower)) {
    const double low = lowerAt(lower, m);
    x.push_back(upper[m.upper].x);
    thickness.push_back(upper[m.upper].y - low);
    camber.push_back((upper[m.upper].y + low) / 2.0);
  }
  const Point thickest = peakOf(x, thickness);
  // The camber of largest size, with its sign: the peak of the mean line turned positive.
  double sign = 1.0;
  if (!camber.empty()) {
    const auto [low, high] = std::minmax_element(camber.begin(), camber.end());
    if (-*low > *high) sign = -1.0;
  }
  for (double& c : camber) c *= sign;
  const Point cambered = peakOf(x, camber);

  properties.thicknessRatio = stored(thickest.y);
  properties.thicknessPosition = stored(thickest.x);
  properties.maxCamber = stored(sign * cambered.y);
  properties.camberPosition = stored(cambered.x);
  properties.leadingEdgeRadius = stored(leadingEdgeRadius(upper, lower));
  properties.trailingEdgeThickness = stored(length(upper.back() - lower.back()));
  properties.trailingEdgeAngle =
      stored((trailingEdgeDirection(lower) - trailingEdgeDirection(upper)) * 180.0 / std::numbers::pi);
  properties.area = stored(outlineArea(upper, lower));
  properties.chord = stored(frame.chordLength());
  properties.upperPoints = s.upperX.size();
  properties.lowerPoints = s.lowerX.size();
  return properties;
}

template double chordLength(const Surfaces&);
template double chordLength(const PreciseSurfaces&);
template MeanLine meanLineOf(const Surfaces&);
template MeanLine meanLineOf(const PreciseSurfaces&);
template SectionProperties measureSection(const Surfaces&);
template SectionProperties measureSection(const PreciseSurfaces&);

}  // namespace kestrel
