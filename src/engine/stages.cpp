#include "engine/stages.h"

#include <cmath>
#include <optional>
#include <utility>

#include "stations/distributions.h"
#include "surfaces/surface_construction.h"

namespace kestrel {

StationSet withComputationalStations(std::vector<float> output, std::size_t computationalPoints) {
  StationSet stations;
  stations.output = std::move(output);
  stations.computational = computationalStations(computationalPoints);
  return stations;
}

std::span<const float> lawStationsOf(const FamilyRow& family, const DesignationDigits& digits,
                                     const StationSet& stations, Frame frame) {
  const bool computational =
      frame == Frame::Chord && family.lawStations(digits) == LawStations::Computational;
  return computational ? stations.computational : stations.output;
}

namespace {

/// The laws with the trailing edge asked for: the law's own closed form where it has one,
/// otherwise the linear change of the half thickness from the law's own value at x = 1.
SectionLaws lawsWithTrailingEdge(const FamilyRow& family, const DesignationDigits& digits,
                                 std::span<const float> at, const TrailingEdge& trailingEdge) {
  if (trailingEdge.kind == TrailingEdge::Kind::AsDesigned) return family.law(digits, at);
  if (trailingEdge.kind == TrailingEdge::Kind::Closed && family.hasClosedThicknessLaw) {
    DesignationDigits closed = digits;
    closed.closedTrailingEdge = true;
    return family.law(closed, at);
  }
  SectionLaws laws = family.law(digits, at);
  // A tabulated law gives its own stations whatever it is asked; the last is the trailing edge.
  const std::vector<float> end = {1.0f};
  const float lawEnd = family.law(digits, end).thickness.back();
  setTrailingEdgeThickness(laws, lawEnd, trailingEdge.total());
  return laws;
}

/// The textbook frame's ends where the surfaces meet: no thickness at or ahead of the nose
/// (a spacing's first station may round to -4e-8, where a law still gives 1e-9 or 1e-17,
/// which would part the surfaces' shared leading-edge point), and none at a closed trailing
/// edge (a law that closes in exact arithmetic leaves 1e-17 there after rounding). Only the
/// textbook frame's points stand at the stations as computed; the chord frame's refit moves
/// them anyway, and its bytes stay as they are.
void meetAtTheEnds(SectionLaws& laws, bool closedTrailingEdge) {
  for (std::size_t i = 0; i < laws.size(); ++i) {
    if (laws.x[i] <= 0.0f || (closedTrailingEdge && laws.x[i] == 1.0f)) laws.thickness[i] = 0.0f;
  }
}

}  // namespace

BuiltSection buildSection(const FamilyRow& family, const DesignationDigits& digits,
                          const StationSet& stations, Frame frame,
                          const TrailingEdge& trailingEdge) {
  SectionLaws laws = lawsWithTrailingEdge(
      family, digits, lawStationsOf(family, digits, stations, frame), trailingEdge);
  if (frame == Frame::Naca) {
    meetAtTheEnds(laws, trailingEdge.kind == TrailingEdge::Kind::Closed);
  }
  return {buildSurfaces(laws), laws.thicknessRatio};
}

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
    SectionLaws laws = lawsWithTrailingEdge(family_, digits_, station, trailingEdge_);
    if (laws.size() != 1) return std::nullopt;
    meetAtTheEnds(laws, trailingEdge_.kind == TrailingEdge::Kind::Closed);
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

}  // namespace

StationRow surfacesAtStations(const FamilyRow& family, const DesignationDigits& digits,
                              const TrailingEdge& trailingEdge, const Surfaces& built,
                              std::span<const float> stations) {
  if (stations.size() != built.size() || stations.empty()) return {};
  const TextbookSurface surface(family, digits, trailingEdge);
  const auto upper = surfaceAtStations(surface, 1, stations, built.upperX, built.upperY);
  const auto lower = surfaceAtStations(surface, -1, stations, built.lowerX, built.lowerY);
  if (!upper || !lower) return {};
  return {std::vector<float>(stations.begin(), stations.end()), *upper, *lower};
}

void placeStationRow(StationRow& row, const Placement& placement) {
  Surfaces both{row.x, row.upperY, row.x, row.lowerY};
  both = placeSurfaces(std::move(both), placement);
  row = {std::move(both.upperX), std::move(both.upperY), std::move(both.lowerY)};
}

void placeSection(BuiltSection& section, const Placement& placement) {
  section.surfaces = placeSurfaces(std::move(section.surfaces), placement);
}

bool redistributeSection(BuiltSection& section, std::span<const float> output,
                         RedistributionProgress& progress) {
  Redistributed refitted = redistributePoints(std::move(section.surfaces), output, progress);
  if (!refitted.surfaces.isFinite()) return false;
  section.surfaces = std::move(refitted.surfaces);
  return true;
}

RefitFault refitFault(const FamilyRow& family, const DesignationDigits& digits,
                      const StationSet& stations) {
  if (family.lawStations(digits) != LawStations::Output) return RefitFault::Digits;
  // The same digits computed at the computational stations and refitted.
  BuiltSection trial{buildSurfaces(family.law(digits, stations.computational)), 0.0f};
  if (!trial.surfaces.isFinite()) return RefitFault::Digits;
  RedistributionProgress quiet;
  return redistributeSection(trial, stations.output, quiet) ? RefitFault::Stations
                                                            : RefitFault::Digits;
}

std::string buildSectionTitle(const std::string& designation) {
  return "NACA " + designation + " AIRFOIL";
}

FinishedSection finishSection(const FamilyRow& family, float familyNumber,
                              const DesignationDigits& digits, BuiltSection section) {
  FinishedSection finished;
  finished.surfaces = std::move(section.surfaces);
  finished.designation = family.designation(digits);
  finished.sectionTitle = buildSectionTitle(finished.designation);
  // Chosen by exact equality of the family number, so 1.5 or 8 get no header.
  if (family.ledHeader != nullptr && familyNumber == family.value) {
    finished.ledHeader = family.ledHeader(digits);
  }
  finished.thicknessRatio = section.thicknessRatio;
  return finished;
}

}  // namespace kestrel
