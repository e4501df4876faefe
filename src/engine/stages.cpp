#include "engine/stages.h"

#include <type_traits>
#include <utility>

#include "stations/distributions.h"
#include "surfaces/section_properties.h"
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

/// The family's law in the stations' number type.
template <typename Real>
BasicSectionLaws<Real> lawOf(const FamilyRow& family, const DesignationDigits& digits,
                             std::span<const Real> at) {
  if constexpr (std::is_same_v<Real, float>) {
    return family.law(digits, at);
  } else {
    return family.preciseLaw(digits, at);
  }
}

/// The laws with the trailing edge asked for: the law's own closed form where it has one,
/// otherwise the linear change of the half thickness from the law's own value at x = 1.
template <typename Real>
BasicSectionLaws<Real> lawsWithTrailingEdge(const FamilyRow& family,
                                            const DesignationDigits& digits,
                                            std::span<const Real> at,
                                            const TrailingEdge& trailingEdge) {
  if (trailingEdge.kind == TrailingEdge::Kind::AsDesigned) return lawOf(family, digits, at);
  if (trailingEdge.kind == TrailingEdge::Kind::Closed && family.hasClosedThicknessLaw) {
    DesignationDigits closed = digits;
    closed.closedTrailingEdge = true;
    return lawOf(family, closed, at);
  }
  BasicSectionLaws<Real> laws = lawOf(family, digits, at);
  // A tabulated law gives its own stations whatever it is asked; the last is the trailing edge.
  const std::vector<Real> end = {Real{1}};
  const Real lawEnd = lawOf(family, digits, std::span<const Real>(end)).thickness.back();
  setTrailingEdgeThickness(laws, lawEnd, trailingEdge.total());
  return laws;
}

/// The textbook frame's ends where the surfaces meet: no thickness at or ahead of the nose
/// (a spacing's first station may round to -4e-8, where a law still gives 1e-9 or 1e-17,
/// which would part the surfaces' shared leading-edge point), and none at a closed trailing
/// edge (a law that closes in exact arithmetic leaves 1e-17 there after rounding). Only the
/// textbook frame's points stand at the stations as computed; the chord frame's refit moves
/// them anyway, and its bytes stay as they are.
template <typename Real>
void meetAtTheEnds(BasicSectionLaws<Real>& laws, bool closedTrailingEdge) {
  for (std::size_t i = 0; i < laws.size(); ++i) {
    if (laws.x[i] <= Real{0} || (closedTrailingEdge && laws.x[i] == Real{1})) {
      laws.thickness[i] = Real{0};
    }
  }
}

/// The laws in the stations' number type, the textbook frame's ends met.
template <typename Real>
BasicSectionLaws<Real> framedLaws(const FamilyRow& family, const DesignationDigits& digits,
                                  std::span<const Real> at, Frame frame,
                                  const TrailingEdge& trailingEdge) {
  BasicSectionLaws<Real> laws = lawsWithTrailingEdge(family, digits, at, trailingEdge);
  if (frame == Frame::Naca) {
    meetAtTheEnds(laws, trailingEdge.kind == TrailingEdge::Kind::Closed);
  }
  return laws;
}

}  // namespace

SectionLaws sectionLaws(const FamilyRow& family, const DesignationDigits& digits,
                        std::span<const float> at, Frame frame, const TrailingEdge& trailingEdge) {
  return framedLaws(family, digits, at, frame, trailingEdge);
}

BuiltSection buildSection(const FamilyRow& family, const DesignationDigits& digits,
                          const StationSet& stations, Frame frame,
                          const TrailingEdge& trailingEdge) {
  const std::span<const float> at = lawStationsOf(family, digits, stations, frame);
  if (frame == Frame::Chord) {
    const SectionLaws laws = sectionLaws(family, digits, at, frame, trailingEdge);
    return {buildSurfaces(laws), laws.thicknessRatio};
  }
  // The textbook frame computes in double; its float surfaces are the rounding of those.
  const std::vector<double> wide = stations.preciseOutput.size() == at.size()
                                       ? stations.preciseOutput
                                       : std::vector<double>(at.begin(), at.end());
  const PreciseSectionLaws laws =
      framedLaws(family, digits, std::span<const double>(wide), frame, trailingEdge);
  PreciseSurfaces precise = buildSurfaces(laws);
  BuiltSection built{convertSurfaces<float>(precise), static_cast<float>(laws.thicknessRatio)};
  built.precise = std::move(precise);
  built.unitResolution = kDoubleResolution;
  return built;
}

void placeSection(BuiltSection& section, const Placement& placement) {
  if (placement.isIdentity()) return;
  // The placement is computed in double from the unit section in whatever precision it has.
  PreciseSurfaces placed = placeSurfaces(
      section.precise ? std::move(*section.precise) : convertSurfaces<double>(section.surfaces),
      placement);
  section.surfaces = convertSurfaces<float>(placed);
  section.precise = std::move(placed);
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
                              const DesignationDigits& digits, BuiltSection section, Frame frame) {
  FinishedSection finished;
  finished.name = family.name(digits);
  finished.family = family.familyName;
  finished.digits = family.digitList(digits);
  finished.textbookFrame = frame == Frame::Naca;
  finished.surfaces = std::move(section.surfaces);
  finished.designation = family.designation(digits);
  finished.sectionTitle = buildSectionTitle(finished.designation);
  // Chosen by exact equality of the family number, so 1.5 or 8 get no header.
  if (family.ledHeader != nullptr && familyNumber == family.value) {
    finished.ledHeader = family.ledHeader(digits);
  }
  finished.thicknessRatio = section.thicknessRatio;
  finished.precise = std::move(section.precise);
  finished.unitResolution = section.unitResolution;
  return finished;
}

FinishedSection finishFileSection(const std::string& name, BuiltSection section) {
  FinishedSection finished;
  finished.surfaces = std::move(section.surfaces);
  finished.designation = name;
  finished.sectionTitle = name;
  finished.name = name;
  finished.precise = std::move(section.precise);
  finished.unitResolution = section.unitResolution;
  finished.thicknessRatio = static_cast<float>(measuredProperties(finished).thicknessRatio);
  return finished;
}

}  // namespace kestrel
