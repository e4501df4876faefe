#pragma once
// The engine's stages, which every front-end runs in this order: build the section of a
// family's digits at its stations; keep it as built (the bypass) or redistribute it onto the
// output stations; finish it with its texts; write it in a format (the format row's writer).
// `runEngine` runs them all at once; the dialogue asks its questions between them.

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/families.h"
#include "sections/trailing_edge.h"
#include "surfaces/file_section.h"
#include "surfaces/placement.h"
#include "surfaces/redistribution.h"
#include "writers/finished_section.h"

namespace kestrel {

/// The stations of one section: the output stations asked for and the computational ones.
struct StationSet {
  std::vector<float> output;
  std::vector<float> computational;
  /// The output stations in double where the textbook frame has them so (a spacing's); empty
  /// otherwise, where the textbook frame takes the output floats.
  std::vector<double> preciseOutput;
};

/// The output stations with `computationalPoints` full-cosine computational stations.
StationSet withComputationalStations(std::vector<float> output, std::size_t computationalPoints);

/// The surfaces of the family's laws, and the thickness ratio of the laws (the laws themselves
/// are let go).
struct BuiltSection {
  BuiltSection() = default;
  BuiltSection(Surfaces built, float ratio) : surfaces(std::move(built)), thicknessRatio(ratio) {}

  Surfaces surfaces;
  float thicknessRatio = 0.0f;
  /// The surfaces in double where they were computed so (the textbook frame's laws, the
  /// placement); `surfaces` is then their rounding. Whatever changes `surfaces` alone drops it.
  std::optional<PreciseSurfaces> precise;
  /// The resolution of the unit section as a fraction of the chord: a float's, or a double's
  /// where the laws were computed in double.
  double unitResolution = kSingleResolution;
};

/// The stations the family's laws are computed at: in the chord frame the computational ones
/// for a cambered analytic section and the output ones otherwise (a table's own stations are
/// taken by the law itself); in the textbook frame always the output ones.
std::span<const float> lawStationsOf(const FamilyRow& family, const DesignationDigits& digits,
                                     const StationSet& stations, Frame frame);

/// The laws of the digits at `at` with the trailing edge asked for; in the textbook frame the
/// surfaces meet exactly at the nose and at a closed trailing edge.
SectionLaws sectionLaws(const FamilyRow& family, const DesignationDigits& digits,
                        std::span<const float> at, Frame frame, const TrailingEdge& trailingEdge);

/// The section of the digits at the stations `lawStationsOf` chooses; its surfaces are not
/// finite when the digits give no section.
BuiltSection buildSection(const FamilyRow& family, const DesignationDigits& digits,
                          const StationSet& stations, Frame frame = Frame::Chord,
                          const TrailingEdge& trailingEdge = {});

/// Refits the section onto the output stations, telling `progress` how it goes; false, with
/// the section gone, when no finite section can be fitted.
bool redistributeSection(BuiltSection& section, std::span<const float> output,
                         RedistributionProgress& progress);

/// Turns, scales and moves the section as the placement says (after its frame).
void placeSection(BuiltSection& section, const Placement& placement);

/// What made a redistribution fail.
enum class RefitFault {
  Digits,    ///< the same digits fail at the computational stations as well
  Stations,  ///< a section computed at the output stations fits at the computational ones
};
RefitFault refitFault(const FamilyRow& family, const DesignationDigits& digits,
                      const StationSet& stations);

/// "NACA " + designation + " AIRFOIL".
std::string buildSectionTitle(const std::string& designation);

/// The finished section of these surfaces, whole: its name, family and digits, its frame, the
/// designation texts of the family and, when the family number is exactly the row's, its LED
/// header. Every writer reads only what this fills.
FinishedSection finishSection(const FamilyRow& family, float familyNumber,
                              const DesignationDigits& digits, BuiltSection section,
                              Frame frame = Frame::Chord);

/// The finished section of a file's surfaces: the file's name line names it (the caller gives
/// the name of a file without one), its thickness ratio is measured.
FinishedSection finishFileSection(const std::string& name, BuiltSection section);

}  // namespace kestrel
