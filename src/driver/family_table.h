#pragma once
// The section families, one row each: the menu line, the dialogue's questions, the law that
// turns the digits into a section, its designation text and its LED header line. The printed
// menu, the dispatch and the engine all read these rows.

#include <span>
#include <string>
#include <vector>

#include "sections/section_laws.h"
#include "writers/finished_section.h"

namespace kestrel {

class Console;

/// Where a family's laws are computed.
enum class LawStations {
  Computational,  ///< the full-cosine computational stations (a cambered analytic section)
  Output,         ///< the output stations themselves (no camber, so nothing to refit)
  Table,          ///< the stations of the section table
};

struct FamilyRow {
  /// A family number at most this value selects the row (first match in menu order)...
  float value;
  /// ...unless the row takes only its exact value (the 6-series row: 5 < f < 6 is 6A-series).
  bool exactOnly;
  const char* menuLine;
  /// The dialogue's questions for the digits, with the family's messages.
  DesignationDigits (*askDigits)(Console& console);
  SectionLaw law;
  LawStations (*lawStations)(const DesignationDigits& digits);
  std::string (*designation)(const DesignationDigits& digits);
  /// The LED header line, for a family number of exactly `value`.
  std::string (*ledHeader)(const DesignationDigits& digits);
};

/// The eight families in menu order.
const std::vector<FamilyRow>& familyRows();

/// The row for a family number by the at-most rules; nullptr above 8 (the dialogue restarts).
const FamilyRow* familyForNumber(float family);

/// The stations the family's laws are computed at, from the computational and the output ones
/// (the table's own stations are taken by the law itself).
std::span<const float> lawStationsOf(const FamilyRow& row, const DesignationDigits& digits,
                                     std::span<const float> computational,
                                     std::span<const float> output);

/// The surfaces of the family's laws at the stations `lawStationsOf` chooses, and the thickness
/// ratio of the laws (the laws themselves are let go).
struct BuiltSection {
  Surfaces surfaces;
  float thicknessRatio = 0.0f;
};
BuiltSection buildSection(const FamilyRow& row, const DesignationDigits& digits,
                          std::span<const float> stations);

/// "NACA " + designation + " AIRFOIL".
std::string buildSectionTitle(const std::string& designation);

/// The finished section of these surfaces: the designation texts of the row and, when the
/// family number is exactly the row's, its LED header.
FinishedSection finishSection(const FamilyRow& row, float familyNumber,
                              const DesignationDigits& digits, float thicknessRatio,
                              Surfaces surfaces);

}  // namespace kestrel
