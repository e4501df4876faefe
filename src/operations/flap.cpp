#include "operations/flap.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "operations/outline_curve.h"

namespace kestrel {
namespace {

/// One surface of the outline curve seen from the nose: u = 0 at the shared point, u = length
/// at the trailing edge.
struct SurfaceView {
  const OutlineCurve& curve;
  bool upper;
  double length;

  double s(double u) const { return upper ? curve.sharedPoint() - u : curve.sharedPoint() + u; }
  Point2 at(double u) const { return curve.at(s(u)); }
  Point2 tangent(double u) const {
    const Point2 t = curve.tangent(s(u));
    return upper ? Point2{-t.x, -t.y} : t;
  }
  double atX(double x) const {
    const double at = upper ? curve.upperAtX(x) : curve.lowerAtX(x);
    return upper ? curve.sharedPoint() - at : at - curve.sharedPoint();
  }
};

/// The flap's turn about the hinge: clockwise by the deflection, so positive is trailing edge
/// down.
struct Turn {
  Point2 hinge;
  double cosine, sine;
  Point2 operator()(Point2 p) const {
    const double dx = p.x - hinge.x, dy = p.y - hinge.y;
    return {hinge.x + dx * cosine + dy * sine, hinge.y - dx * sine + dy * cosine};
  }
  Point2 vector(Point2 v) const { return {v.x * cosine + v.y * sine, -v.x * sine + v.y * cosine}; }
};

double distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// The parameter of the surface's point nearest the hinge, by golden-section search about
/// the point at the hinge's x (the distance has one minimum there for a hinge inside).
double nearestToHinge(const SurfaceView& view, Point2 hinge) {
  const double guess = view.atX(hinge.x);
  const double reach = 2.0 * distance(view.at(guess), hinge) + 1e-6;
  double a = std::max(0.0, guess - reach), b = std::min(view.length, guess + reach);
  const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int pass = 0; pass < 200 && b - a > 1e-15; ++pass) {
    const double c = b - ratio * (b - a), d = a + ratio * (b - a);
    if (distance(view.at(c), hinge) < distance(view.at(d), hinge)) {
      b = d;
    } else {
      a = c;
    }
  }
  return 0.5 * (a + b);
}

/// The fixed part's u1 and the flap's u2 on the inside of the bend where the turned flap meets
/// the fixed part: P(u1) = turn(P(u2)), by Newton's method from points either side of the
/// surface's point nearest the hinge, at the arc length the turn moves the surface there.
std::optional<std::pair<double, double>> insideCut(const SurfaceView& view, const Turn& turn,
                                                   double radians) {
  const double middle = nearestToHinge(view, turn.hinge);
  const double r = distance(view.at(middle), turn.hinge);
  double u1 = middle - r * std::tan(std::abs(radians) / 2.0);
  double u2 = middle + r * std::tan(std::abs(radians) / 2.0);
  for (int pass = 0; pass < 60; ++pass) {
    u1 = std::clamp(u1, 0.0, view.length);
    u2 = std::clamp(u2, 0.0, view.length);
    const Point2 p1 = view.at(u1), q2 = turn(view.at(u2));
    const double fx = p1.x - q2.x, fy = p1.y - q2.y;
    if (std::hypot(fx, fy) < 1e-14) {
      if (!(u1 > 0.0 && u1 < u2 && u2 < view.length)) return std::nullopt;
      return std::pair{u1, u2};
    }
    // J = [P'(u1), -turn(P'(u2))]; solve J (d1, d2) = -F.
    const Point2 a = view.tangent(u1), b = turn.vector(view.tangent(u2));
    const double det = a.x * -b.y - -b.x * a.y;
    if (std::abs(det) < 1e-14) return std::nullopt;
    const double d1 = (-fx * -b.y - -b.x * -fy) / det;
    const double d2 = (a.x * -fy - -fx * a.y) / det;
    u1 += d1;
    u2 += d2;
  }
  return std::nullopt;
}

void push(SurfacePoints& surface, Point2 p) {
  surface.x.push_back(p.x);
  surface.y.push_back(p.y);
}

/// Points of the surface with u below `from` as they are, `join` points, then the flap's
/// points with u above `to`, turned; points within a hair of the break are left to the join.
SurfacePoints rebuild(const SurfacePoints& old, const SurfaceView& view, const Turn& turn,
                      double from, double to, const std::vector<Point2>& join) {
  std::vector<double> u(old.size(), 0.0);
  for (std::size_t i = 1; i < old.size(); ++i) {
    u[i] = u[i - 1] + std::hypot(old.x[i] - old.x[i - 1], old.y[i] - old.y[i - 1]);
  }
  const double hair = 1e-9 * view.length;
  SurfacePoints surface;
  for (std::size_t i = 0; i < old.size() && u[i] < from - hair; ++i) push(surface, {old.x[i], old.y[i]});
  for (Point2 p : join) push(surface, p);
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (u[i] > to + hair) push(surface, turn({old.x[i], old.y[i]}));
  }
  return surface;
}

/// A point halfway along segment k, on the cubic through its neighbours where it has both.
Point2 midpoint(const SurfacePoints& s, std::size_t k) {
  const Point2 p1{s.x[k], s.y[k]}, p2{s.x[k + 1], s.y[k + 1]};
  if (k == 0 || k + 2 >= s.size()) return {(p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0};
  const Point2 p0{s.x[k - 1], s.y[k - 1]}, p3{s.x[k + 2], s.y[k + 2]};
  return {(-p0.x + 9.0 * p1.x + 9.0 * p2.x - p3.x) / 16.0,
          (-p0.y + 9.0 * p1.y + 9.0 * p2.y - p3.y) / 16.0};
}

/// Points added in the middle of the longest segments until the surface has `count`: each
/// round splits up to every segment once, the longest first, so a surface that lost many
/// points to the cut is grown in a few passes over it.
void growTo(SurfacePoints& s, std::size_t count) {
  while (s.size() < count && s.size() >= 2) {
    const std::size_t segments = s.size() - 1;
    const std::size_t adding = std::min(count - s.size(), segments);
    std::vector<std::size_t> order(segments);
    for (std::size_t k = 0; k < segments; ++k) order[k] = k;
    const auto length = [&](std::size_t k) {
      return std::hypot(s.x[k + 1] - s.x[k], s.y[k + 1] - s.y[k]);
    };
    std::vector<double> lengths(segments);
    for (std::size_t k = 0; k < segments; ++k) lengths[k] = length(k);
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(adding) - 1,
                     order.end(), [&](std::size_t a, std::size_t b) {
                       return lengths[a] > lengths[b] || (lengths[a] == lengths[b] && a < b);
                     });
    std::vector<bool> split(segments, false);
    for (std::size_t k = 0; k < adding; ++k) split[order[k]] = true;
    SurfacePoints grown;
    grown.x.reserve(s.size() + adding);
    grown.y.reserve(s.size() + adding);
    for (std::size_t k = 0; k < s.size(); ++k) {
      push(grown, {s.x[k], s.y[k]});
      if (k < segments && split[k]) push(grown, midpoint(s, k));
    }
    s = std::move(grown);
  }
}

std::string degreesText(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", degrees);
  return text;
}

}  // namespace

template <typename Real>
BasicOperationResult<Real> deflectFlap(const BasicSurfaces<Real>& surfaces,
                                       const FlapSetting& flap) {
  if (surfaces.upperX.size() < 2 || surfaces.lowerX.size() < 2) {
    return {surfaces, "the section has too few points"};
  }
  if (!(std::abs(flap.degrees) <= kLargestFlapDegrees)) {
    return {surfaces, "--flap: a deflection of " + degreesText(flap.degrees) +
                          " degrees is beyond " + degreesText(kLargestFlapDegrees) +
                          " either way, the most a plain flap turns"};
  }
  // The hinge is given in the section's own x/c and y/c: the frame of its points.
  const ChordFrame frame = pointFrameOf(surfaces);
  SectionPoints points = toChordPoints(surfaces, frame);
  const OutlineCurve curve(points);
  const double x = flap.hingeX;
  if (!(x > 0.0 && x < 1.0) || !(x < points.upper.x.back() && x < points.lower.x.back())) {
    return {surfaces, "--flap: the hinge x/c must lie inside the section, between 0 and its "
                      "trailing edge"};
  }
  const double upper = upperYAt(curve, x), lower = lowerYAt(curve, x);
  const double y = flap.yOfThickness ? lower + flap.hingeY * (upper - lower) : flap.hingeY;
  if (!(y > lower && y < upper)) {
    return {surfaces, "--flap: the hinge must lie inside the section: at x/c " +
                          degreesText(x) + " it spans y/c " + degreesText(lower) + " to " +
                          degreesText(upper)};
  }
  if (flap.degrees == 0.0) return {surfaces, ""};

  const double radians = flap.degrees * std::numbers::pi / 180.0;
  const Turn turn{{x, y}, std::cos(radians), std::sin(radians)};
  const bool upperOutside = radians > 0.0;
  const SurfaceView upperView{curve, true, curve.sharedPoint()};
  const SurfaceView lowerView{curve, false, curve.end() - curve.sharedPoint()};
  const SurfaceView& outside = upperOutside ? upperView : lowerView;
  const SurfaceView& inside = upperOutside ? lowerView : upperView;

  const std::optional<std::pair<double, double>> cut = insideCut(inside, turn, radians);
  if (!cut) {
    return {surfaces, "--flap: a deflection of " + degreesText(flap.degrees) +
                          " degrees is beyond what this hinge allows: the flap's " +
                          (upperOutside ? "lower" : "upper") +
                          " surface no longer meets the fixed part's"};
  }
  const Point2 joinInside = inside.at(cut->first);

  // The arc from the outside surface's point nearest the hinge through the deflection.
  const double u0 = nearestToHinge(outside, turn.hinge);
  const Point2 start = outside.at(u0);
  std::vector<Point2> arc{start};
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(flap.degrees) / kFlapArcStepDegrees)));
  for (int k = 1; k <= steps; ++k) {
    const double part = radians * k / steps;
    arc.push_back(Turn{turn.hinge, std::cos(part), std::sin(part)}(start));
  }

  SurfacePoints& outsidePoints = upperOutside ? points.upper : points.lower;
  SurfacePoints& insidePoints = upperOutside ? points.lower : points.upper;
  outsidePoints = rebuild(outsidePoints, outside, turn, u0, u0, arc);
  insidePoints = rebuild(insidePoints, inside, turn, cut->first, cut->second, {joinInside});
  const std::size_t count = std::max(points.upper.size(), points.lower.size());
  growTo(points.upper, count);
  growTo(points.lower, count);
  return {fromChordPoints<Real>(points, frame), ""};
}

template OperationResult deflectFlap(const Surfaces&, const FlapSetting&);
template PreciseOperationResult deflectFlap(const PreciseSurfaces&, const FlapSetting&);

}  // namespace kestrel
