/*
 * Fits a smooth curve to each surface of a section by linear least squares, measures how far the
 * points lie from it, and can move the points onto it. fitCst brings the points into the chord
 * frame, fixes the trailing-edge terms from the last points, then solves for both surfaces'
 * coefficients in one system because they share a leading-edge term. cstSurfaces evaluates that
 * fit at each point's own x and converts back. Both the matrix rows and cstY use the same basis
 * functions, so a change to one basis term reaches both.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "operations/least_squares.h"
#include "operations/outline_curve.h"
#include "operations/section_fits.h"

namespace kestrel {
namespace {

/// Points per surface of the fitted outline that a point's distance is measured against: the
/// polyline through them lies within 1e-8 chord of the curve.
constexpr std::size_t kDenseFitPoints = 4001;

// Multiplying before dividing keeps each step a whole number: C(5, 2) goes 1, 4, 10.
double binomial(int n, int k) {
  double value = 1.0;
  for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

/// The shape terms of order N at x: sqrt(x) (1 - x) C(N, i) x^i (1 - x)^(N - i).
std::vector<double> shapeTerms(int order, double x) {
  // Points can lie slightly outside the chord; without the clamp the square root of a negative x
  // would be NaN.
  x = std::clamp(x, 0.0, 1.0);
  std::vector<double> terms(static_cast<std::size_t>(order) + 1);
  const double cls = std::sqrt(x) * (1.0 - x);
  for (int i = 0; i <= order; ++i) {
    terms[static_cast<std::size_t>(i)] =
        cls * binomial(order, i) * std::pow(x, i) * std::pow(1.0 - x, order - i);
  }
  return terms;
}

// Clamped because a negative base under the half-integer power gives NaN. The term vanishes at
// both ends.
double leadingEdgeTerm(int order, double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * std::pow(1.0 - x, order + 0.5);
}

// At x = 0 the result is 0, and at x = 1 only the trailing-edge term is left. The coefficient
// vectors must hold order + 1 values each.
double cstY(const CstFit& fit, bool upper, double x) {
  const std::vector<double> terms = shapeTerms(fit.order, x);
  const std::vector<double>& a = upper ? fit.upper : fit.lower;
  double y = fit.leadingEdge * leadingEdgeTerm(fit.order, x) +
             std::clamp(x, 0.0, 1.0) * (upper ? fit.upperTrailingEdge : fit.lowerTrailingEdge);
  for (std::size_t i = 0; i < terms.size(); ++i) y += a[i] * terms[i];
  return y;
}

/// The fitted surface at full-cosine x, x increasing.
SurfacePoints denseSurface(const CstFit& fit, bool upper) {
  SurfacePoints dense;
  for (std::size_t k = 0; k < kDenseFitPoints; ++k) {
    const double x = (1.0 - std::cos(std::numbers::pi * static_cast<double>(k) /
                                      (kDenseFitPoints - 1))) / 2.0;
    dense.x.push_back(x);
    dense.y.push_back(cstY(fit, upper, x));
  }
  return dense;
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

/// The distance of each point from the polyline, looked for among the segments within the
/// point's vertical distance of its x (the nearest point can lie no farther).
double largestDistanceFrom(const SurfacePoints& points, const SurfacePoints& dense,
                           const CstFit& fit, bool upper) {
  double largest = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double px = points.x[i], py = points.y[i];
    const double reach = std::abs(py - cstY(fit, upper, px)) + 1e-9;
    const auto lo = std::lower_bound(dense.x.begin(), dense.x.end(), px - reach);
    const auto hi = std::upper_bound(dense.x.begin(), dense.x.end(), px + reach);
    std::size_t a = static_cast<std::size_t>(lo - dense.x.begin());
    std::size_t b = static_cast<std::size_t>(hi - dense.x.begin());
    // One point more on either side takes in the segments that straddle the window's edges; the
    // test for zero keeps the unsigned index from wrapping.
    a = a > 0 ? a - 1 : 0;
    b = std::min(b + 1, dense.size());
    // An upper bound to start from, valid even when no segment is tried: the vertical gap plus any
    // overshoot past the chord's ends.
    double nearest = std::abs(py - cstY(fit, upper, std::clamp(px, 0.0, 1.0))) +
                     std::max(0.0, -px) + std::max(0.0, px - 1.0);
    for (std::size_t k = a; k + 1 < b; ++k) {
      nearest = std::min(nearest, segmentDistance(px, py, dense.x[k], dense.y[k], dense.x[k + 1],
                                                  dense.y[k + 1]));
    }
    largest = std::max(largest, nearest);
  }
  return largest;
}

}  // namespace

template <typename Real>
CstFit fitCst(const BasicSurfaces<Real>& surfaces, int order) {
  CstFit fit;
  if (order < kSmallestCstOrder || order > kLargestCstOrder) return fit;
  if (surfaces.upperX.size() < 2 || surfaces.lowerX.size() < 2) return fit;
  const SectionPoints points = toChordPoints(surfaces, pointFrameOf(surfaces));
  fit.order = order;
  // The slope from the origin to the last point, so a point at x = 0.98, y = 0.0049 gives 0.005.
  // The floor prevents division by zero.
  fit.upperTrailingEdge = points.upper.y.back() / std::max(points.upper.x.back(), 1e-12);
  fit.lowerTrailingEdge = points.lower.y.back() / std::max(points.lower.x.back(), 1e-12);
  // Unknowns: A_upper (N + 1), A_lower (N + 1), a_le; the trailing-edge terms are the points'.
  const std::size_t terms = static_cast<std::size_t>(order) + 1;
  const std::size_t columns = 2 * terms + 1;
  const std::size_t rows = points.upper.size() + points.lower.size();
  Matrix a(rows, columns);
  std::vector<double> b(rows, 0.0);
  std::size_t row = 0;
  for (const bool upper : {true, false}) {
    const SurfacePoints& surface = upper ? points.upper : points.lower;
    const double te = upper ? fit.upperTrailingEdge : fit.lowerTrailingEdge;
    for (std::size_t i = 0; i < surface.size(); ++i, ++row) {
      const double x = surface.x[i];
      const std::vector<double> shape = shapeTerms(order, x);
      // A row fills only its own surface's block; the last column is common to both.
      for (std::size_t k = 0; k < terms; ++k) a(row, (upper ? 0 : terms) + k) = shape[k];
      a(row, 2 * terms) = leadingEdgeTerm(order, x);
      b[row] = surface.y[i] - std::clamp(x, 0.0, 1.0) * te;
    }
  }
  const std::optional<std::vector<double>> c = leastSquares(std::move(a), std::move(b));
  // A fresh result drops the order and trailing-edge terms already set, so no half-made fit gets
  // out.
  if (!c) return CstFit{};
  fit.upper.assign(c->begin(), c->begin() + static_cast<std::ptrdiff_t>(terms));
  fit.lower.assign(c->begin() + static_cast<std::ptrdiff_t>(terms), c->end() - 1);
  fit.leadingEdge = c->back();
  // Needs the coefficients assigned above, since the dense outline is evaluated from them.
  fit.largestDistance =
      std::max(largestDistanceFrom(points.upper, denseSurface(fit, true), fit, true),
               largestDistanceFrom(points.lower, denseSurface(fit, false), fit, false));
  return fit;
}

template <typename Real>
BasicSurfaces<Real> cstSurfaces(const BasicSurfaces<Real>& surfaces, const CstFit& fit) {
  if (fit.order == 0) return surfaces;
  const ChordFrame frame = pointFrameOf(surfaces);
  SectionPoints points = toChordPoints(surfaces, frame);
  for (std::size_t i = 0; i < points.upper.size(); ++i) {
    points.upper.y[i] = cstY(fit, true, points.upper.x[i]);
  }
  for (std::size_t i = 0; i < points.lower.size(); ++i) {
    points.lower.y[i] = cstY(fit, false, points.lower.x[i]);
  }
  return fromChordPoints<Real>(points, frame);
}

// The template bodies are visible only here, so another point type needs its own lines.
template CstFit fitCst(const Surfaces&, int);
template CstFit fitCst(const PreciseSurfaces&, int);
template Surfaces cstSurfaces(const Surfaces&, const CstFit&);
template PreciseSurfaces cstSurfaces(const PreciseSurfaces&, const CstFit&);

}  // namespace kestrel
