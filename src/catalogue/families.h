#pragma once
// The section families, one row each: how a designation of the family is written and read,
// the rule its digits must keep, its name, its law and the stations that law is computed at,
// its designation text and its LED header line. Every front-end and the engine read these
// rows; the dialogue's menu lines and questions stand beside them in dialogue/.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sections/designation_digits.h"
#include "sections/section_laws.h"

namespace kestrel {

/// Where a family's laws are computed.
enum class LawStations {
  Computational,  ///< the full-cosine computational stations (a cambered analytic section)
  Output,         ///< the output stations themselves (no camber, so nothing to refit)
  Table,          ///< the stations of the section table
};

struct FamilyRow {
  /// A family number at most this value selects the row (first match in row order)...
  float value;
  /// ...unless the row takes only its exact value (the 6-series row: 5 < f < 6 is 6A-series).
  bool exactOnly;

  /// The digits of a written designation in this family's form (upper case, without "NACA"),
  /// or nullopt when the text is not in that form. The forms of the rows never overlap.
  std::optional<DesignationDigits> (*readDesignation)(std::string_view text);
  /// Whether the digits make a section of this family: the same rule the law and the
  /// dialogue's questions keep.
  bool (*hasUsableDigits)(const DesignationDigits& digits);
  /// The section's name as the reports write it: "NACA 2412", "BICONVEX 0.06".
  std::string (*name)(const DesignationDigits& digits);
  /// One line of the list of accepted forms: an example and what it is.
  const char* formLine;
  /// The family in words, as the properties file names it: "NACA 4-digit".
  const char* familyName;
  /// The digits in the order the dialogue asks them (2412: 2, 4, 12).
  std::vector<float> (*digitList)(const DesignationDigits& digits);

  SectionLaw law;
  LawStations (*lawStations)(const DesignationDigits& digits);
  std::string (*designation)(const DesignationDigits& digits);
  /// The LED header line, for a family number of exactly `value`; nullptr for none.
  std::string (*ledHeader)(const DesignationDigits& digits);
  /// Whether the law has a closed form of its own for a closed trailing edge (the 4-digit
  /// thickness law); otherwise the trailing edge is closed by the linear change.
  bool hasClosedThicknessLaw = false;
  /// Whether the digits' mean line takes the 6-series a; nullptr for a family without one.
  bool (*usesMeanLineA)(const DesignationDigits& digits) = nullptr;
  /// Whether the digits' mean line is a 5-digit line, whose constants the textbook frame may
  /// take published or computed; nullptr for a family without one.
  bool (*usesFiveDigitMeanLine)(const DesignationDigits& digits) = nullptr;
  /// Why the law does not hold for digits that are usable otherwise ("" when it does), or
  /// nullptr for a law that holds for every usable digit; the dialogue's questions refuse the
  /// same digits.
  std::string (*lawProblem)(const DesignationDigits& digits) = nullptr;
  /// Whether the digits' thickness rests on a form derived rather than published; nullptr for
  /// a family without tabulated forms.
  bool (*restsOnDerivedForm)(const DesignationDigits& digits) = nullptr;
  /// The same law in double precision, which the textbook frame computes with (a table from its
  /// decimals); `law` gives the chord frame's floats.
  PreciseSectionLaw preciseLaw = nullptr;
};

/// The eight families in menu order.
const std::vector<FamilyRow>& familyRows();

/// The row for a family number by the at-most rules; nullptr above 8.
const FamilyRow* familyForNumber(float family);

}  // namespace kestrel
