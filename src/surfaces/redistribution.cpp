#include "surfaces/redistribution.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/stineman.h"
#include "surfaces/rotation.h"

namespace kestrel {
namespace {

/// Two x values closer than this count as the same point when the sampling joins segments and
/// when the trailing-edge end point is added.
constexpr float kSamePointTolerance = 0.00001f;

/// Dense points aimed at over the whole outline by the first sampling.
constexpr double kDenseTarget = 300.0;

void appendPoint(Outline& outline, float x, float y) {
  outline.x.push_back(x);
  outline.y.push_back(y);
}

void appendOutlinePoint(Outline& outline, float x, float y) {
  // A repeated point would give a segment of length 0, which the spline cannot divide by.
  if (outline.size() > 0 && outline.x.back() == x && outline.y.back() == y) return;
  appendPoint(outline, x, y);
}

int signOf(float value) { return (value > 0.0f) - (value < 0.0f); }

/// The interpolation at x in the interval (or at the node) the search found.
float interpolateIn(const SurfaceTable& table, const TableBracket& bracket, float x);

/// The slope at the leading edge gets the sign of the next point's slope: the tangent there is
/// almost vertical and the sign of its huge slope is a matter of rounding.
void agreeLeadingEdgeSlope(std::span<float> slope) {
  if (slope.size() >= 2 && signOf(slope[1]) != signOf(slope[0])) slope[0] = -slope[0];
}

/// The upper half of the outline, from the leading edge `e` back to its first point, copied
/// into x increasing order.
struct UpperHalf {
  std::vector<float> x, y, slope;
  SurfaceTable view() const { return {x, y, slope}; }
};

UpperHalf loadUpperHalf(const Outline& outline, std::span<const float> slopes, std::size_t e) {
  UpperHalf half;
  half.x.assign(outline.x.rend() - static_cast<std::ptrdiff_t>(e + 1), outline.x.rend());
  half.y.assign(outline.y.rend() - static_cast<std::ptrdiff_t>(e + 1), outline.y.rend());
  half.slope.assign(slopes.rend() - static_cast<std::ptrdiff_t>(e + 1), slopes.rend());
  agreeLeadingEdgeSlope(half.slope);
  return half;
}

/// The lower half in place: from the leading edge on the outline's x already increases.
SurfaceTable lowerHalf(const Outline& outline, std::span<float> slopes, std::size_t e) {
  std::span<float> slope = slopes.subspan(e);
  agreeLeadingEdgeSlope(slope);
  return {std::span(outline.x).subspan(e), std::span(outline.y).subspan(e), slope};
}

/// One surface at the stations from its table: y = 0 at the first station.
void interpolateSurface(const SurfaceTable& table, std::span<const float> stations,
                        std::vector<float>& x, std::vector<float>& y) {
  // The walking search needs two table points; a single one gives its y everywhere.
  std::optional<AscendingBracket> search;
  if (table.x.size() >= 2) search.emplace(table.x);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const float station = stations[i];
    x[i] = station;
    if (i == 0) {
      y[i] = 0.0f;
    } else {
      y[i] = search ? interpolateIn(table, search->find(station), station)
                    : surfaceInterpolate(table, station);
    }
  }
}

/// An outline whose points all coincide has no extent: every station gets y = 0.
Surfaces flatSection(std::span<const float> stations) {
  Surfaces s;
  s.resize(stations.size());
  std::copy(stations.begin(), stations.end(), s.upperX.begin());
  std::copy(stations.begin(), stations.end(), s.lowerX.begin());
  return s;
}

}  // namespace

Outline buildOutline(const Surfaces& s) {
  const std::size_t n = s.size();
  Outline outline;
  outline.x.reserve(2 * n);
  outline.y.reserve(2 * n);
  // Upper surface from the trailing edge forwards; its first point gives way to the first lower
  // point, which stands for the point the surfaces share at the leading edge.
  for (std::size_t i = n; i >= 2; --i) appendOutlinePoint(outline, s.upperX[i - 1], s.upperY[i - 1]);
  for (std::size_t j = 0; j < n; ++j) appendOutlinePoint(outline, s.lowerX[j], s.lowerY[j]);
  return outline;
}

float subdivisionsFor(float outlineCount) {
  // subdivisions = floor(300 / M + 0.5)
  const float steps = static_cast<float>(std::floor(kDenseTarget / outlineCount + 0.5));
  return std::max(steps, 1.0f);
}

Outline sampleOutline(const Outline& outline, const SplineFit& fit, float subdivisions) {
  const std::size_t m = outline.size();
  Outline dense;
  if (m < 2) return dense;
  const double steps = subdivisions;
  // Each segment adds at most its steps and the contour point of a join; then the end point.
  const std::size_t capacity = (m - 1) * (toIndex(subdivisions) + 1) + 2;
  dense.x.reserve(capacity);
  dense.y.reserve(capacity);
  for (std::size_t k = 0; k + 1 < m; ++k) {
    const SegmentCubic cubic = segmentCoefficients(outline, fit, k);
    const float h = fit.segmentLengths[k];
    const float dt = static_cast<float>(h / steps);
    float t = 0.0f;
    do {
      if (k == 0 || t != 0.0f) {
        const OutlinePoint point = evaluateSegment(cubic, t);
        appendPoint(dense, point.x, point.y);
      }
      // Where rounding made the previous segment's last step overshoot its end, the contour
      // point itself joins the two segments.
      const double lastX = dense.x.back();
      if (t == 0.0f && std::abs(lastX - outline.x[k]) > kSamePointTolerance) {
        appendPoint(dense, outline.x[k], outline.y[k]);
      }
      // t = t + dt in single precision. A step too small to advance t (a segment of a few
      // denormal lengths) or an infinite one ends the segment instead of repeating forever.
      const float next = static_cast<float>(static_cast<double>(t) + dt);
      if (!(next > t) || std::isinf(next)) break;
      t = next;
    } while (t <= h);
  }
  return dense;
}

std::size_t findLeadingEdge(const Outline& outline) {
  std::size_t e = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    if (outline.x[i] < outline.x[e]) e = i;
  }
  return e;
}

float surfaceInterpolate(const SurfaceTable& table, float x) {
  const std::size_t n = table.x.size();
  if (n < 2) return n == 1 ? table.y[0] : 0.0f;
  return interpolateIn(table, bracketInTable(table.x, x), x);
}

namespace {

float interpolateIn(const SurfaceTable& table, const TableBracket& bracket, float x) {
  // A table point at exactly x gives its y.
  if (bracket.node) return table.y[*bracket.node];
  const std::size_t l = bracket.lo, u = l + 1;
  // Two table points at one x have no chord: the interval's mean height stands for it.
  if (table.x[u] == table.x[l]) {
    return static_cast<float>((static_cast<double>(table.y[l]) + table.y[u]) / 2.0);
  }
  return stinemanValue(x, {table.x[l], table.y[l], table.slope[l]},
                       {table.x[u], table.y[u], table.slope[u]}, SummingOrder::Surface);
}

}  // namespace

namespace {

/// The first fit of the outline and its dense sampling; the outline and its fit are let go
/// once the dense points exist.
Outline sampleFirstFit(Outline outline, RedistributionProgress& progress) {
  const float subdivisions = subdivisionsFor(static_cast<float>(outline.size()));
  progress.fittingOutline(subdivisions);
  const SplineFit fit = fitSpline(outline);
  progress.samplingOutline();
  Outline dense = sampleOutline(outline, fit, subdivisions);
  progress.sampled(static_cast<float>(dense.size()));
  return dense;
}

/// The slope dy/dx at every point of the outline's own fit.
WorkArray fittedSlopes(const Outline& outline) {
  const SplineFit fit = fitSpline(outline);
  WorkArray slopes(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) slopes[i] = splineSlope(fit, i);
  return slopes;
}

}  // namespace

Redistributed redistributePoints(Surfaces surfaces, std::span<const float> stations,
                                 RedistributionProgress& progress) {
  progress.started();
  Outline outline = buildOutline(surfaces);
  surfaces = {};
  return redistributeOutline(std::move(outline), stations, progress);
}

Redistributed redistributeOutline(Outline outline, std::span<const float> stations,
                                  RedistributionProgress& progress) {
  if (outline.size() < 2) return {flatSection(stations), 0.0f, {}};
  // The lower trailing edge, which the sampling may miss by a rounding of its last step.
  const float endX = outline.x.back(), endY = outline.y.back();

  Outline dense = sampleFirstFit(std::move(outline), progress);
  // The dense points become the outline, with the trailing-edge end point when it is missing.
  if (std::abs(static_cast<double>(dense.x.back()) - endX) > kSamePointTolerance) {
    appendPoint(dense, endX, endY);
  }
  if (dense.size() < 2) return {flatSection(stations), 0.0f, {}};

  progress.computingDerivatives();
  WorkArray slopes = fittedSlopes(dense);
  const std::size_t e = findLeadingEdge(dense);

  const float angle = chordAngleOf(dense, e);
  progress.rotating(static_cast<float>(angle * 180.0 / static_cast<double>(kPi)));
  const ChordTransform transform = rotateToChord(dense, slopes, e, angle);

  progress.splitting(static_cast<float>(e + 1), static_cast<float>(dense.size() - e));
  Redistributed result;
  result.chordAngle = angle;
  result.transform = transform;
  result.surfaces.resize(stations.size());
  Surfaces& s = result.surfaces;
  interpolateSurface(loadUpperHalf(dense, slopes, e).view(), stations, s.upperX, s.upperY);
  interpolateSurface(lowerHalf(dense, slopes, e), stations, s.lowerX, s.lowerY);
  progress.finished();
  return result;
}

}  // namespace kestrel
