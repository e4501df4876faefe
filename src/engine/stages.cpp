#include "engine/stages.h"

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

BuiltSection buildSection(const FamilyRow& family, const DesignationDigits& digits,
                          const StationSet& stations, Frame frame) {
  const SectionLaws laws = family.law(digits, lawStationsOf(family, digits, stations, frame));
  return {buildSurfaces(laws), laws.thicknessRatio};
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
