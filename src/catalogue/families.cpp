/*
 * Holds the table that gives each section family its parser, digit rules, name, laws and header
 * text as function pointers, and finds a row by family number. The small functions before the
 * table adapt the shared digits record to a family, since one field can mean different things in
 * different families. Two kinds of check are kept apart: hasUsableDigits decides whether a
 * designation is accepted at all, while lawProblem gives the reason a law does not hold for digits
 * that are otherwise usable.
 */
#include "catalogue/families.h"

#include <string>

#include "catalogue/designation_forms.h"
#include "sections/biconvex.h"
#include "sections/five_digit.h"
#include "sections/four_digit.h"
#include "sections/modified_five_digit.h"
#include "sections/modified_four_digit.h"
#include "sections/series16.h"
#include "series6/series6.h"
#include "writers/led_writer.h"

namespace kestrel {
namespace {

// A section without camber is computed at the output stations: there is nothing to refit.
LawStations cambered(bool hasCamber) {
  return hasCamber ? LawStations::Computational : LawStations::Output;
}
// For 2412 M is 2 and the laws go to the computational stations; for 0012 it is 0 and they go
// straight to the output stations.
LawStations camberedByM(const DesignationDigits& d) { return cambered(d.digitM != 0.0f); }
// The 5-digit families carry their design lift in digitL, so that field is tested for camber here.
LawStations camberedByL(const DesignationDigits& d) { return cambered(d.digitL != 0.0f); }
LawStations atOutputStations(const DesignationDigits&) { return LawStations::Output; }
LawStations atTableStations(const DesignationDigits&) { return LawStations::Table; }

// The digits in the order each family's questions ask them.
std::vector<float> fourDigitList(const DesignationDigits& d) { return {d.digitM, d.digitP, d.digitsTC}; }
std::vector<float> fiveDigitList(const DesignationDigits& d) {
  return {d.digitL, d.digitP, d.digitQ, d.digitsTC};
}
std::vector<float> modifiedFourDigitList(const DesignationDigits& d) {
  // Extends the 4-digit order with the two appended digits. The second, digitT, is the position of
  // the maximum thickness in tenths of the chord: the 3 of 0012-63 means 0.3.
  return {d.digitM, d.digitP, d.digitsTC, d.digitIP, d.digitT};
}
std::vector<float> modifiedFiveDigitList(const DesignationDigits& d) {
  return {d.digitL, d.digitP, d.digitQ, d.digitsTC, d.digitIP, d.digitT};
}
std::vector<float> series16List(const DesignationDigits& d) {
  return {d.seriesDigits, d.digitM, d.digitsTC};
}
std::vector<float> series6List(const DesignationDigits& d) {
  // Here digitP is the family digit (5 in 65-212) and digitM the design lift. The 6A-series row
  // shares this order.
  return {d.digitL, d.digitP, d.digitM, d.digitsTC};
}
// In this family digitsTC is a fraction of the chord, such as 0.06, where the 4-digit 2412 holds
// 12.
std::vector<float> biconvexList(const DesignationDigits& d) { return {d.digitsTC}; }

// For families that accept whatever digits their form yields. parseDesignation calls
// hasUsableDigits without testing it for null, so such a row still needs a function.
bool anyDigits(const DesignationDigits&) { return true; }
// A 6-series section without design lift has no mean line, so no a either.
bool hasDesignLift(const DesignationDigits& d) { return d.digitM != 0.0f; }
// A 5-digit section without design lift has no mean line, so no constants either.
bool hasFiveDigitDesignLift(const DesignationDigits& d) { return d.digitL != 0.0f; }
// Only 0 (standard) and 1 (reflexed) name a mean line, and a cambered line needs its break
// point.
bool hasFiveDigitLine(const DesignationDigits& d) {
  // 23212 fails the first test because its third digit is 2. nearMissRule words its refusal from
  // the same two tests, so a rule added here needs a message there.
  return isStandardOrReflexed(d) && hasFiveDigitMeanLine(d);
}
// The position of the maximum thickness, T / 10, must lie inside the chord.
bool hasThicknessPosition(const DesignationDigits& d) {
  return isUsableThicknessPosition(d.digitT);
}
bool hasModifiedFiveDigitLine(const DesignationDigits& d) {
  return hasFiveDigitLine(d) && hasThicknessPosition(d);
}
// A written biconvex thickness is a fraction of the chord.
bool hasBiconvexRatio(const DesignationDigits& d) {
  // The upper bound refuses a thickness written in percent: 6 is above 1 and is turned down, not
  // read as 6 %.
  return d.digitsTC > 0.0f && d.digitsTC <= 1.0f && isUsableBiconvexRatio(d.digitsTC);
}

std::string modifiedThicknessProblem(const DesignationDigits& d) {
  // Empty text means the law holds. A digitT of 7 puts the maximum thickness at 0.7 of the chord,
  // aft of the limit, so the reason is returned.
  if (holdsThicknessLaw(d.digitT)) return "";
  return "the modified thickness law does not hold with its maximum thickness aft of 0.6 of the "
         "chord (an appended second digit above 6)";
}
std::string tabulatedThicknessProblem(const DesignationDigits& d) {
  return hasScalableThickness(d) ? "" : "no table supports a thickness of 40 % or more";
}
std::string biconvexRatioProblem(const DesignationDigits& d) {
  if (isRepresentableBiconvexRatio(d.digitsTC)) return "";
  return "a biconvex thickness ratio below 0.002 cancels to nothing in single precision";
}

}  // namespace

const std::vector<FamilyRow>& familyRows() {
  // Built once, on the first call, and never changed, so the row pointers familyForNumber hands
  // out stay valid. Designated initialisers must follow the member order of FamilyRow, and a
  // member left out takes its default there. Optional members such as lawProblem can therefore be
  // null, as ledHeader is in row 8, and need a test before a call. Keep the order of the rows,
  // because the lookup takes the first match.
  static const std::vector<FamilyRow> rows = {
      {.value = 1, .exactOnly = false,
       .readDesignation = readFourDigitForm, .hasUsableDigits = anyDigits,
       .name = fourDigitName, .formLine = "2412          4-digit",
       .familyName = "NACA 4-digit", .digitList = fourDigitList,
       .law = fourDigitLaws, .lawStations = camberedByM,
       .designation = fourDigitDesignation, .ledHeader = fourDigitLedHeader,
       .hasClosedThicknessLaw = true, .preciseLaw = fourDigitLaws},
      {.value = 2, .exactOnly = false,
       .readDesignation = readFiveDigitForm, .hasUsableDigits = hasFiveDigitLine,
       .name = fiveDigitName,
       .formLine = "23012, 23112  5-digit, standard (third digit 0) or reflexed (1) mean line",
       .familyName = "NACA 5-digit", .digitList = fiveDigitList,
       .law = fiveDigitLaws, .lawStations = camberedByL,
       .designation = fiveDigitDesignation, .ledHeader = fiveDigitLedHeader,
       .hasClosedThicknessLaw = true, .usesFiveDigitMeanLine = hasFiveDigitDesignLift,
       .preciseLaw = fiveDigitLaws},
      {.value = 3, .exactOnly = false,
       .readDesignation = readModifiedFourDigitForm, .hasUsableDigits = hasThicknessPosition,
       .name = modifiedFourDigitName, .formLine = "0012-63       modified 4-digit",
       .familyName = "NACA modified 4-digit", .digitList = modifiedFourDigitList,
       .law = modifiedFourDigitLaws, .lawStations = camberedByM,
       .designation = modifiedFourDigitDesignation, .ledHeader = modifiedFourDigitLedHeader,
       .lawProblem = modifiedThicknessProblem, .preciseLaw = modifiedFourDigitLaws},
      {.value = 4, .exactOnly = false,
       .readDesignation = readModifiedFiveDigitForm, .hasUsableDigits = hasModifiedFiveDigitLine,
       .name = modifiedFiveDigitName, .formLine = "23012-63      modified 5-digit",
       .familyName = "NACA modified 5-digit", .digitList = modifiedFiveDigitList,
       .law = modifiedFiveDigitLaws, .lawStations = camberedByL,
       .designation = modifiedFiveDigitDesignation, .ledHeader = modifiedFiveDigitLedHeader,
       .usesFiveDigitMeanLine = hasFiveDigitDesignLift, .lawProblem = modifiedThicknessProblem,
       .preciseLaw = modifiedFiveDigitLaws},
      {.value = 5, .exactOnly = false,
       .readDesignation = readSeries16Form, .hasUsableDigits = anyDigits,
       .name = series16Name, .formLine = "16-212        16-series",
       .familyName = "NACA 16-series", .digitList = series16List,
       .law = series16Laws, .lawStations = camberedByM,
       .designation = series16Designation, .ledHeader = series16LedHeader,
       .preciseLaw = series16Laws},
      {.value = 6, .exactOnly = true,
       .readDesignation = readSeries6Form, .hasUsableDigits = hasSeries6Forms,
       .name = series6Name,
       .formLine = "65-212        6-series, families 63 to 67; also 65(2)-415, 65_2-415, 65-(2)415",
       .familyName = "NACA 6-series", .digitList = series6List,
       .law = series6Laws, .lawStations = atTableStations,
       .designation = series6Designation, .ledHeader = series6LedHeader,
       .usesMeanLineA = hasDesignLift,
       .lawProblem = tabulatedThicknessProblem,
       .restsOnDerivedForm = restsOnDerivedSeries6Form, .preciseLaw = series6Laws},
      {.value = 7, .exactOnly = false,
       .readDesignation = readSeries6AForm, .hasUsableDigits = hasSeries6AForms,
       .name = series6AName, .formLine = "64A210        6A-series, families 63A to 65A",
       .familyName = "NACA 6A-series", .digitList = series6List,
       .law = series6ALaws, .lawStations = atTableStations,
       .designation = series6ADesignation, .ledHeader = series6ALedHeader,
       .lawProblem = tabulatedThicknessProblem,
       .restsOnDerivedForm = restsOnDerivedSeries6AForm, .preciseLaw = series6ALaws},
      {.value = 8, .exactOnly = false,
       .readDesignation = readBiconvexForm, .hasUsableDigits = hasBiconvexRatio,
       .name = biconvexName,
       .formLine = "biconvex:0.06 symmetrical biconvex, thickness as a fraction of the chord",
       .familyName = "symmetrical biconvex", .digitList = biconvexList,
       .law = biconvexLaws, .lawStations = atOutputStations,
       .designation = biconvexDesignation, .ledHeader = nullptr,
       .lawProblem = biconvexRatioProblem, .preciseLaw = biconvexLaws},
  };
  return rows;
}

const FamilyRow* familyForNumber(float family) {
  for (const FamilyRow& row : familyRows()) {
    // 5.5 is too large for row 5, fails the exact test of row 6 and lands on row 7. 6 itself is
    // caught by row 6 before row 7 can claim it. Numbers of 1 or less, zero and negatives
    // included, give row 1.
    const bool selected = row.exactOnly ? family == row.value : family <= row.value;
    if (selected) return &row;
  }
  // Reached above 8, and also for NaN, for which these comparisons are all false.
  return nullptr;
}

}  // namespace kestrel
