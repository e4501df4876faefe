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

/// The textbook surfaces at stations of the laws, as the built section has them.
class TextbookSurface {
 public:
  TextbookSurface(const FamilyRow& family, const DesignationDigits& digits,
                  const TrailingEdge& trailingEdge)
      : family_(family), digits_(digits), trailingEdge_(trailingEdge) {}

  /// The points at the stations s of the upper (side +1) or lower (side -1) surface; nullopt
  /// when the law does not compute at these stations.
  std::optional<std::vector<SurfacePoint>> at(std::span<const float> s, int side) const {
    const SectionLaws laws = sectionLaws(family_, digits_, s, Frame::Naca, trailingEdge_);
    if (laws.size() != s.size()) return std::nullopt;
    std::vector<SurfacePoint> points(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double theta = std::atan(static_cast<double>(laws.camberSlope[i]));
      const double yt = laws.thickness[i];
      points[i] = {s[i] - side * yt * std::sin(theta),
                   laws.camber[i] + side * yt * std::cos(theta)};
    }
    return points;
  }

 private:
  const FamilyRow& family_;
  const DesignationDigits& digits_;
  const TrailingEdge& trailingEdge_;
};

/// One station's solve: the x it is solved for, and the float stations low < high whose
/// points a and b enclose it.
struct Bracket {
  double X;
  float low, high;
  SurfacePoint a{}, b{};
};

/// Moves the stations `which` of the brackets to the new stations and points `take` gives:
/// every bracket's solve advances in one evaluation of the laws, so a tabulated law's table
/// is interpolated once a pass, not once a station.
template <typename NewStation, typename Take>
bool advance(const TextbookSurface& surface, int side, std::vector<Bracket>& brackets,
             const std::vector<std::size_t>& which, NewStation newStation, Take take) {
  std::vector<float> stations;
  for (const std::size_t k : which) stations.push_back(newStation(brackets[k]));
  const std::optional<std::vector<SurfacePoint>> points = surface.at(stations, side);
  if (!points) return false;
  for (std::size_t m = 0; m < which.size(); ++m)
    take(brackets[which[m]], stations[m], (*points)[m]);
  return true;
}

/// Passes of the bisection on a float station: 64 halve any bracket down to adjacent floats;
/// rounds of moving a bracket's end on past the trailing edge.
constexpr int kStationBisections = 64;
constexpr int kWidenings = 8;

/// Solves each bracket for the y of the surface where it passes through the bracket's X:
/// bisection on the float stations, then the straight line between the two adjacent floats. A
/// bracket whose high end lies short of X is first moved on beyond the trailing edge, along
/// the law's continuation (a surface that ends a little short of x = 1).
bool solveBrackets(const TextbookSurface& surface, int side, std::vector<Bracket>& brackets) {
  std::vector<std::size_t> all(brackets.size());
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = k;
  if (!advance(
          surface, side, brackets, all, [](const Bracket& b) { return b.low; },
          [](Bracket& b, float, SurfacePoint p) { b.a = p; }) ||
      !advance(
          surface, side, brackets, all, [](const Bracket& b) { return b.high; },
          [](Bracket& b, float, SurfacePoint p) { b.b = p; })) {
    return false;
  }
  const auto where = [&](auto test) {
    std::vector<std::size_t> chosen;
    for (std::size_t k = 0; k < brackets.size(); ++k) {
      if (test(brackets[k])) chosen.push_back(k);
    }
    return chosen;
  };
  for (int round = 0; round < kWidenings; ++round) {
    const std::vector<std::size_t> shortOfX = where([](const Bracket& b) { return b.b.x < b.X; });
    if (shortOfX.empty()) break;
    if (!advance(
            surface, side, brackets, shortOfX,
            [](const Bracket& b) {
              return static_cast<float>(b.high + 2.0 * (b.X - b.b.x) + 1e-6);
            },
            [](Bracket& b, float s, SurfacePoint p) {
              b.high = s;
              b.b = p;
            })) {
      return false;
    }
  }
  for (const Bracket& b : brackets) {
    if (!(b.a.x <= b.X && b.X <= b.b.x)) return false;
  }
  const auto middle = [](const Bracket& b) {
    return static_cast<float>(0.5 * (static_cast<double>(b.low) + b.high));
  };
  for (int pass = 0; pass < kStationBisections; ++pass) {
    const std::vector<std::size_t> open = where([&](const Bracket& b) {
      const float m = middle(b);
      return m > b.low && m < b.high;
    });
    if (open.empty()) break;
    if (!advance(surface, side, brackets, open, middle, [](Bracket& b, float s, SurfacePoint p) {
          if (p.x < b.X) {
            b.low = s;
            b.a = p;
          } else {
            b.high = s;
            b.b = p;
          }
        })) {
      return false;
    }
  }
  return true;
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
  std::vector<Bracket> brackets;
  std::vector<std::size_t> rowIndex;
  std::size_t j = foremost;
  for (std::size_t i = 0; i < n; ++i) {
    const double X = stations[i];
    if (X <= 0.0) {
      row[i] = ys[0];  // the leading-edge point both surfaces share
      continue;
    }
    while (j + 1 < n && xs[j + 1] < X) ++j;
    brackets.push_back({X, stations[j], j + 1 < n ? stations[j + 1] : stations[n - 1]});
    rowIndex.push_back(i);
  }
  if (!brackets.empty() && !solveBrackets(surface, side, brackets)) return std::nullopt;
  for (std::size_t k = 0; k < brackets.size(); ++k) {
    const Bracket& b = brackets[k];
    const double y =
        b.b.x == b.a.x ? b.a.y : b.a.y + (b.b.y - b.a.y) * (b.X - b.a.x) / (b.b.x - b.a.x);
    row[rowIndex[k]] = static_cast<float>(y);
  }
  return row;
}

/// The surfaces of `built` (the section at `stations`) at the stations themselves.
std::optional<StationRow> surfacesAtStations(const TextbookSurface& surface, const Surfaces& built,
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
