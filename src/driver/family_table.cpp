/*
 * Holds the airfoil families as a table of functions and takes a section from a family number to
 * its finished form. familyForNumber picks the row, lawStationsOf the stations that suit the
 * digits, buildSection computes the surfaces there, and finishSection adds the designation, title
 * and header. Row and digits pass from step to step as arguments; the static table is the only
 * state shared.
 */
#include "driver/family_table.h"

#include <utility>

#include "driver/family_questions.h"
#include "sections/biconvex.h"
#include "sections/five_digit.h"
#include "sections/four_digit.h"
#include "sections/modified_five_digit.h"
#include "sections/modified_four_digit.h"
#include "sections/series16.h"
#include "series6/series6.h"
#include "surfaces/surface_construction.h"
#include "writers/led_writer.h"

namespace kestrel {
namespace {

// A section without camber is computed at the output stations: there is nothing to refit.
LawStations cambered(bool hasCamber) {
  return hasCamber ? LawStations::Computational : LawStations::Output;
}
// A digit of 0 means no camber for the rows that use this test or the next, so their laws are
// computed straight at the output stations.
LawStations camberedByM(const DesignationDigits& d) { return cambered(d.digitM != 0.0f); }
LawStations camberedByL(const DesignationDigits& d) { return cambered(d.digitL != 0.0f); }
LawStations atOutputStations(const DesignationDigits&) { return LawStations::Output; }
LawStations atTableStations(const DesignationDigits&) { return LawStations::Table; }

}  // namespace

const std::vector<FamilyRow>& familyRows() {
  // The order is part of the selection: familyForNumber takes the first row that fits, so the
  // values must rise from row to row.
  static const std::vector<FamilyRow> rows = {
      {1, false, "     1 - NACA 4 Digit Airfoil", askFourDigitDigits, fourDigitLaws, camberedByM,
       fourDigitDesignation, fourDigitLedHeader},
      {2, false, "     2 - NACA 5 Digit Airfoil", askFiveDigitDigits, fiveDigitLaws, camberedByL,
       fiveDigitDesignation, fiveDigitLedHeader},
      {3, false, "     3 - NACA Modified 4 Digit Airfoil", askModifiedFourDigitDigits,
       modifiedFourDigitLaws, camberedByM, modifiedFourDigitDesignation,
       modifiedFourDigitLedHeader},
      {4, false, "     4 - NACA Modified 5 Digit Airfoil", askModifiedFiveDigitDigits,
       modifiedFiveDigitLaws, camberedByL, modifiedFiveDigitDesignation,
       modifiedFiveDigitLedHeader},
      {5, false, "     5 - NACA 16 Series Airfoil", askSeries16Digits, series16Laws, camberedByM,
       series16Designation, series16LedHeader},
      {6, true, "     6 - NACA 6 Series Airfoil", askSeries6Digits, series6Laws, atTableStations,
       series6Designation, series6LedHeader},
      {7, false, "     7 - NACA 6A Series Airfoil", askSeries6ADigits, series6ALaws,
       atTableStations, series6ADesignation, series6ALedHeader},
      {8, false, "     8 - Symmetrical Biconvex Airfoil", askBiconvexDigits, biconvexLaws,
       atOutputStations, biconvexDesignation, nullptr},
  };
  return rows;
}

const FamilyRow* familyForNumber(float family) {
  for (const FamilyRow& row : familyRows()) {
    // 1.5 is too large for row 1 and takes row 2. 5.5 is too large for row 5, fails the exact test
    // of row 6 and takes row 7, while 6 stops at row 6. 0 and negative numbers take row 1, and 8.5
    // fits none.
    const bool selected = row.exactOnly ? family == row.value : family <= row.value;
    if (selected) return &row;
  }
  return nullptr;
}

std::span<const float> lawStationsOf(const FamilyRow& row, const DesignationDigits& digits,
                                     std::span<const float> computational,
                                     std::span<const float> output) {
  // Table gets the output stations too, though such a law uses its own. The result is a view, so
  // the array behind it must outlive it.
  return row.lawStations(digits) == LawStations::Computational ? computational : output;
}

BuiltSection buildSection(const FamilyRow& row, const DesignationDigits& digits,
                          std::span<const float> stations) {
  // `stations` should come from lawStationsOf for the same row and digits, because nothing here
  // checks that they suit the law.
  const SectionLaws laws = row.law(digits, stations);
  return {buildSurfaces(laws), laws.thicknessRatio};
}

std::string buildSectionTitle(const std::string& designation) {
  return "NACA " + designation + " AIRFOIL";
}

FinishedSection finishSection(const FamilyRow& row, float familyNumber,
                              const DesignationDigits& digits, float thicknessRatio,
                              Surfaces surfaces) {
  FinishedSection section;
  // The parameter is taken by value and moved on, so a caller that moves its surfaces in avoids a
  // copy.
  section.surfaces = std::move(surfaces);
  section.designation = row.designation(digits);
  // Reads the designation stored just before, so these two steps must keep their order.
  section.sectionTitle = buildSectionTitle(section.designation);
  // Chosen by exact equality of the family number, so 1.5 or 8 get no header.
  if (row.ledHeader != nullptr && familyNumber == row.value) {
    section.ledHeader = row.ledHeader(digits);
  }
  section.thicknessRatio = thicknessRatio;
  return section;
}

}  // namespace kestrel
