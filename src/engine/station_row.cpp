#include "engine/station_row.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/stages.h"
#include "surfaces/surface_construction.h"

namespace kestrel {
namespace {

/// A point of one textbook surface at station s: x = s -/+ yt sin theta, y = yc +/- yt cos theta.
struct SurfacePoint {
  double x, y;
};

/// The textbook surfaces at single stations of the laws, as the built section has them.
class TextbookSurface {
 public:
  TextbookSurface(const FamilyRow& family, const DesignationDigits& digits,
                  const TrailingEdge& trailingEdge)
      : family_(family), digits_(digits), trailingEdge_(trailingEdge) {}

  /// The point at station s of the upper (side +1) or lower (side -1) surface; nullopt when the
  /// law does not compute at single stations.
  std::optional<SurfacePoint> at(float s, int side) const {
    const float station[] = {s};
    const SectionLaws laws = sectionLaws(family_, digits_, station, Frame::Naca, trailingEdge_);
    if (laws.size() != 1) return std::nullopt;
    const double theta = std::atan(static_cast<double>(laws.camberSlope[0]));
    const double yt = laws.thickness[0];
    return SurfacePoint{s - side * yt * std::sin(theta),
                        laws.camber[0] + side * yt * std::cos(theta)};
  }

 private:
  const FamilyRow& family_;
  const DesignationDigits& digits_;
  const TrailingEdge& trailingEdge_;
};

/// Passes of the bisection on a float station: 64 halve any bracket down to adjacent floats.
constexpr int kStationBisections = 64;

/// The y of one surface where it passes through X, from the station bracket [low, high] whose
/// x values enclose X: bisection on the float stations, then the straight line between the
/// two adjacent floats. The bracket's high end is moved on beyond the trailing edge, along the
/// law's continuation, until it encloses X (a surface that ends a little short of x = 1).
std::optional<double> yWhereXIs(const TextbookSurface& surface, int side, double X, float low,
                                float high) {
  std::optional<SurfacePoint> a = surface.at(low, side), b = surface.at(high, side);
  for (int widen = 0; b && b->x < X && widen < 8; ++widen) {
    high = static_cast<float>(high + 2.0 * (X - b->x) + 1e-6);
    b = surface.at(high, side);
  }
  if (!a || !b || !(a->x <= X && X <= b->x)) return std::nullopt;
  for (int pass = 0; pass < kStationBisections; ++pass) {
    const float middle = static_cast<float>(0.5 * (static_cast<double>(low) + high));
    if (middle <= low || middle >= high) break;
    const std::optional<SurfacePoint> m = surface.at(middle, side);
    if (!m) return std::nullopt;
    if (m->x < X) {
      low = middle;
      a = m;
    } else {
      high = middle;
      b = m;
    }
  }
  if (b->x == a->x) return a->y;
  return a->y + (b->y - a->y) * (X - a->x) / (b->x - a->x);
}

/// The y of one built surface (its x values `xs` at the stations) at each station: the station
/// 0 is the leading edge, every other is solved on the surface behind its foremost point.
std::optional<std::vector<float>> surfaceAtStations(const TextbookSurface& surface, int side,
                                                    std::span<const float> stations,
                                                    const std::vector<float>& xs,
                                                    const std::vector<float>& ys) {
  const std::size_t n = stations.size();
  std::size_t foremost = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (xs[i] < xs[foremost]) foremost = i;
  }
  std::vector<float> row(n);
  std::size_t j = foremost;
  for (std::size_t i = 0; i < n; ++i) {
    const double X = stations[i];
    if (X <= 0.0) {
      row[i] = ys[0];  // the leading-edge point both surfaces share
      continue;
    }
    while (j + 1 < n && xs[j + 1] < X) ++j;
    const float low = stations[j], high = j + 1 < n ? stations[j + 1] : stations[n - 1];
    const std::optional<double> y = yWhereXIs(surface, side, X, low, high);
    if (!y) return std::nullopt;
    row[i] = static_cast<float>(*y);
  }
  return row;
}

/// The surfaces of `built` (the section at `stations`) at the stations themselves.
std::optional<StationRow> surfacesAtStations(const TextbookSurface& surface,
                                             const Surfaces& built,
                                             std::span<const float> stations) {
  const auto upper = surfaceAtStations(surface, 1, stations, built.upperX, built.upperY);
  const auto lower = surfaceAtStations(surface, -1, stations, built.lowerX, built.lowerY);
  if (!upper || !lower) return std::nullopt;
  return StationRow{std::vector<float>(stations.begin(), stations.end()), *upper, *lower};
}

}  // namespace

StationRow textbookStationRow(const FamilyRow& family, const DesignationDigits& digits,
                              const TrailingEdge& trailingEdge, const Placement& placement,
                              std::span<const float> stations) {
  if (stations.empty() || placement.rotateDegrees != 0.0f) return {};
  const TextbookSurface surface(family, digits, trailingEdge);
  const SectionLaws laws = sectionLaws(family, digits, stations, Frame::Naca, trailingEdge);
  if (laws.size() != stations.size()) return {};
  std::optional<StationRow> row = surfacesAtStations(surface, buildSurfaces(laws), stations);
  if (!row) return {};
  // Placed as the surfaces are: without a twist the row stays one row of x values.
  Surfaces both{row->x, row->upperY, row->x, row->lowerY};
  both = placeSurfaces(std::move(both), placement);
  return {std::move(both.upperX), std::move(both.upperY), std::move(both.lowerY)};
}

}  // namespace kestrel
