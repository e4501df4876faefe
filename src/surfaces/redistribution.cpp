#include "surfaces/redistribution.h"

#include <algorithm>
#include <cmath>

#include "surfaces/rotation.h"
#include "surfaces/spline.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

/// Two x values closer than this count as the same point when the sampling joins segments and
/// when the trailing-edge end point is added.
constexpr float kSamePointTolerance = 0.00001f;

/// Dense points aimed at over the whole outline by the first sampling.
constexpr double kDenseTarget = 300.0;

void appendOutlinePoint(Workspace& w, std::size_t& count, float x, float y) {
  // A repeated point would give a segment of length 0, which the spline cannot divide by.
  if (count > 0 && w.contourPoints.at(1, count) == x && w.contourPoints.at(2, count) == y) return;
  ++count;
  w.contourPoints.at(1, count) = x;
  w.contourPoints.at(2, count) = y;
}

void appendDensePoint(Workspace& w, std::size_t& count, float x, float y) {
  ++count;
  if (count >= w.densePoints.columns) ensureDenseCapacity(w, 2 * count);
  w.densePoints.at(1, count) = x;
  w.densePoints.at(2, count) = y;
}

void writeAt(Console& console, int row, int column, const std::string& text) {
  console.locate(row, column);
  console.write(text);
}

int signOf(float value) {
  return (value > 0.0f) - (value < 0.0f);
}

/// Loads `count` dense points from index `first` on, stepping by `step` (+1 or -1), into the
/// surface table, and gives the leading-edge slope the sign of the next point's slope: the
/// tangent there is almost vertical and the sign of its huge slope is a matter of rounding.
void loadSurfaceTable(Workspace& w, std::size_t first, std::ptrdiff_t step, std::size_t count) {
  for (auto* array : {&w.surfaceX, &w.surfaceY, &w.surfaceSlope}) {
    if (array->size() < count + 1) array->resize(count + 1, 0.0f);
  }
  std::size_t dense = first;
  for (std::size_t j = 1; j <= count; ++j) {
    w.surfaceX[j] = w.contourPoints.at(1, dense);
    w.surfaceY[j] = w.contourPoints.at(2, dense);
    w.surfaceSlope[j] = w.splineRhs.at(1, dense);
    dense = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(dense) + step);
  }
  if (count >= 2 && signOf(w.surfaceSlope[2]) != signOf(w.surfaceSlope[1])) {
    w.surfaceSlope[1] = -w.surfaceSlope[1];
  }
}

/// Fills one surface at the input stations from the surface table: y = 0 at the first station.
void interpolateSurface(Workspace& w, float surfaceCount, std::size_t outputCount,
                        std::vector<float>& x, std::vector<float>& y) {
  const auto n = static_cast<SurfaceIndex>(toIndex(surfaceCount));
  for (std::size_t i = 1; i <= outputCount; ++i) {
    x[i] = w.inputStations[i];
    y[i] = i == 1 ? 0.0f : surfaceInterpolate(w, n, w.inputStations[i]);
  }
}

/// Number of output points that the station list holds; the surface arrays are grown to it.
std::size_t prepareOutput(Workspace& w) {
  const std::size_t count =
      std::min(toIndex(w.pointCount), w.inputStations.empty() ? 0 : w.inputStations.size() - 1);
  for (auto* array : {&w.upperX, &w.upperY, &w.lowerX, &w.lowerY}) {
    if (array->size() < count + 1) array->resize(count + 1, 0.0f);
  }
  return count;
}

/// First fit of the outline and its dense sampling, with their progress lines.
void sampleSection(Workspace& w, Console& console) {
  w.subdivisions = subdivisionsFor(w.contourCount);
  writeAt(console, 12, 19,
          "Will Insert" + consoleNumber(w.subdivisions) + " Points Between Given Points");
  writeAt(console, 13, 28, "Calculating Cubic Spline");
  fitSpline(w);

  console.clearWindow();
  writeAt(console, 12, 28, "Performing Interpolation");
  sampleOutline(w);
  console.clearWindow();
  writeAt(console, 12, 27, "Number Of Points = " + consoleNumber(w.denseCount));
}

/// The dense points become the outline, with the trailing-edge end point when it is missing.
void replaceOutlineByDensePoints(Workspace& w, float endX, float endY) {
  std::size_t count = toIndex(w.denseCount);
  const double lastX = w.densePoints.at(1, count);
  if (std::abs(lastX - endX) > kSamePointTolerance) appendDensePoint(w, count, endX, endY);
  w.denseCount = static_cast<float>(count);
  ensureSplineCapacity(w, count);
  for (std::size_t i = 1; i <= count; ++i) {
    w.contourPoints.at(1, i) = w.densePoints.at(1, i);
    w.contourPoints.at(2, i) = w.densePoints.at(2, i);
  }
  w.contourCount = w.denseCount;
}

/// An outline whose points all coincide has no extent: every station gets y = 0.
void deliverFlatSection(Workspace& w) {
  const std::size_t outputCount = prepareOutput(w);
  for (std::size_t i = 1; i <= outputCount; ++i) {
    w.upperX[i] = w.lowerX[i] = w.inputStations[i];
    w.upperY[i] = w.lowerY[i] = 0.0f;
  }
}

}  // namespace

void buildOutline(Workspace& w) {
  const std::size_t n = toIndex(w.computationalPoints);
  ensureSplineCapacity(w, std::max<std::size_t>(2 * n, 2));
  std::size_t count = 0;
  // Upper surface from the trailing edge forwards; its first point gives way to the first lower
  // point, which stands for the point the surfaces share at the leading edge.
  for (std::size_t i = n; i >= 2; --i) appendOutlinePoint(w, count, w.upperX[i], w.upperY[i]);
  for (std::size_t j = 1; j <= n; ++j) appendOutlinePoint(w, count, w.lowerX[j], w.lowerY[j]);
  w.contourCount = static_cast<float>(count);
}

float subdivisionsFor(float outlineCount) {
  // subdivisions = floor(300 / M + 0.5)
  const float steps = static_cast<float>(std::floor(kDenseTarget / outlineCount + 0.5));
  return std::max(steps, 1.0f);
}

void sampleOutline(Workspace& w) {
  const std::size_t m = toIndex(w.contourCount);
  w.denseCount = 0.0f;
  if (m < 2) return;
  const double steps = w.subdivisions;
  // Each segment adds at most its steps and the contour point of a join; then the end point.
  ensureDenseCapacity(w, (m - 1) * (toIndex(w.subdivisions) + 1) + 2);
  std::size_t count = 0;
  for (std::size_t k = 1; k < m; ++k) {
    computeSegmentCoefficients(w, k);
    const float h = w.segmentLengths[k];
    const float dt = static_cast<float>(h / steps);
    float t = 0.0f;
    do {
      if (k == 1 || t != 0.0f) {
        evaluateSegment(w, t);
        appendDensePoint(w, count, w.splinePoint[1], w.splinePoint[2]);
      }
      // Where rounding made the previous segment's last step overshoot its end, the contour
      // point itself joins the two segments.
      const double lastX = w.densePoints.at(1, count);
      if (t == 0.0f && std::abs(lastX - w.contourPoints.at(1, k)) > kSamePointTolerance) {
        appendDensePoint(w, count, w.contourPoints.at(1, k), w.contourPoints.at(2, k));
      }
      // t = t + dt in single precision. A step too small to advance t (a segment of a few
      // denormal lengths) or an infinite one ends the segment instead of repeating forever.
      const float next = static_cast<float>(static_cast<double>(t) + dt);
      if (!(next > t) || std::isinf(next)) break;
      t = next;
    } while (t <= h);
  }
  w.denseCount = static_cast<float>(count);
}

std::size_t findLeadingEdge(const Workspace& w) {
  const std::size_t count = toIndex(w.denseCount);
  std::size_t e = 1;
  float smallest = w.contourPoints.at(1, 1);
  for (std::size_t i = 1; i <= count; ++i) {
    if (w.contourPoints.at(1, i) < smallest) {
      smallest = w.contourPoints.at(1, i);
      e = i;
    }
  }
  return e;
}

float surfaceInterpolate(Workspace& w, SurfaceIndex n, float x) {
  const std::vector<float>& X = w.surfaceX;
  const std::vector<float>& Y = w.surfaceY;
  const std::vector<float>& S = w.surfaceSlope;
  if (n < 2) return n == 1 ? Y[1] : 0.0f;

  // Binary search for the interval holding x; a table point at exactly x gives its y.
  SurfaceIndex lo = 0, hi = n + 1;
  while (hi - lo != 1) {
    const SurfaceIndex mid = lo + (hi - lo) / 2;
    const auto at = static_cast<std::size_t>(mid);
    const float d = static_cast<float>(static_cast<double>(x) - X[at]);
    if (d < 0.0f) {
      hi = mid;
    } else if (d == 0.0f) {
      return Y[at];
    } else {
      lo = mid;  // also for a NaN, so the search always ends
    }
  }
  // Below the table the first interval serves, above it the last.
  hi = std::clamp<SurfaceIndex>(hi, 2, n);
  lo = hi - 1;
  const auto l = static_cast<std::size_t>(lo), u = static_cast<std::size_t>(hi);
  const double xd = x, xl = X[l], xu = X[u], yl = Y[l], yu = Y[u];
  // Two table points at one x have no chord: the interval's mean height stands for it.
  if (xu == xl) return static_cast<float>((yl + yu) / 2.0);

  // Chord m = (Yhi - Ylo) / (Xhi - Xlo), y0 = (x - Xlo) m + Ylo.
  const float m = static_cast<float>((yu - yl) / (xu - xl));
  const float y0 = static_cast<float>((xd - xl) * m + yl);
  // Tangent offsets from the chord: ej = (x - Xj) Sj - y0 + Yj.
  std::vector<float>& e = w.tangentOffsets;
  if (e.size() < 3) e.assign(3, 0.0f);
  e[1] = static_cast<float>((xd - xl) * S[l] - y0 + yl);
  e[2] = static_cast<float>((xd - xu) * S[u] - y0 + yu);
  const double eLo = e[1], eHi = e[2];
  const float p = static_cast<float>(eLo * eHi);
  if (p == 0.0f) return y0;
  if (p > 0.0f) return static_cast<float>(p / (eLo + eHi) + y0);
  return static_cast<float>((xd - xl - xu + xd) * p / ((eLo - eHi) * (xu - xl)) + y0);
}

void redistributePoints(Workspace& w, Console& console) {
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.clearWindow();
  buildOutline(w);
  const std::size_t outlineCount = toIndex(w.contourCount);
  if (outlineCount < 2) {
    deliverFlatSection(w);
    return;
  }
  // The lower trailing edge, which the sampling may miss by a rounding of its last step.
  const float endX = w.contourPoints.at(1, outlineCount);
  const float endY = w.contourPoints.at(2, outlineCount);

  sampleSection(w, console);
  replaceOutlineByDensePoints(w, endX, endY);

  writeAt(console, 13, 26, "Computing First Derivatives");
  fitSpline(w);
  const std::size_t count = toIndex(w.denseCount);
  for (std::size_t i = 1; i <= count; ++i) w.splineRhs.at(1, i) = splineSlope(w, i);
  const std::size_t e = findLeadingEdge(w);
  w.leadingEdgeIndex = static_cast<float>(e);

  rotateToChord(w, console);

  w.upperCount = static_cast<float>(e);
  w.lowerCount = static_cast<float>(count - e + 1);
  console.clearWindow();
  writeAt(console, 11, 26, "Number Of Upper Points =" + consoleNumber(w.upperCount));
  writeAt(console, 12, 26, "Number Of Lower Points =" + consoleNumber(w.lowerCount));
  writeAt(console, 13, 24, "Calculating Desired Coordinates");

  const std::size_t outputCount = prepareOutput(w);
  loadSurfaceTable(w, e, -1, e);
  interpolateSurface(w, w.upperCount, outputCount, w.upperX, w.upperY);
  loadSurfaceTable(w, e, +1, count - e + 1);
  interpolateSurface(w, w.lowerCount, outputCount, w.lowerX, w.lowerY);
  console.clearWindow();
}

}  // namespace kestrel
