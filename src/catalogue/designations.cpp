/*
 * Reads a typed aerofoil designation into a family number and digits, turns it back into a name,
 * and explains a text that nearly fits a form. Parsing and the near-miss check start from the same
 * cleaned upper-case text. Parsing offers it to the family rows in order, and the first row that
 * can read it decides the outcome. The row's own value is stored with the digits, so naming finds
 * the same row again.
 */
#include "catalogue/designations.h"

#include <cctype>
#include <cmath>

#include "catalogue/designation_forms.h"
#include "catalogue/families.h"
#include "sections/five_digit.h"

namespace kestrel {
namespace {

/// The upper-case text without the blanks around it and without a leading "NACA".
std::string normalised(std::string_view text) {
  std::string upper;
  // std::toupper is undefined for negative values other than EOF, which a plain char can hold for
  // non-ASCII input, hence the unsigned char.
  for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto trim = [](std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // A text of blanks alone must be caught first, as substr from npos would throw. For "  2412 "
    // first is 2 and the last non-blank is 5, giving length 4.
    s = first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
  };
  trim(upper);
  if (upper.starts_with("NACA")) {
    upper.erase(0, 4);
    // Erasing the prefix from "NACA 2412" leaves " 2412", so the text is trimmed again.
    trim(upper);
  }
  return upper;
}

/// Whether the text is two digits, a hyphen and three digits: "13-212".
bool isTwoDigitSeriesForm(std::string_view text) {
  const auto digitsAt = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
  };
  // The length test comes first so that the indexing cannot run past the end.
  return text.size() == 6 && text[2] == '-' && digitsAt(0, 2) && digitsAt(3, 3);
}

/// The 5-digit rules, for a 5-digit designation (plain or modified) its digits do not make.
std::string fiveDigitRule(const DesignationDigits& d) {
  if (!isStandardOrReflexed(d)) {
    return "the third digit of a 5-digit designation is 0 (standard mean line) or 1 (reflexed)";
  }
  if (!hasFiveDigitMeanLine(d)) {
    return "the mean-line position, the second digit of a 5-digit designation, is 1 to 5";
  }
  return "";
}

}  // namespace

std::string nearMissRule(std::string_view text) {
  const std::string upper = normalised(text);
  std::optional<DesignationDigits> d = readFiveDigitForm(upper);
  if (!d) d = readModifiedFiveDigitForm(upper);
  if (d) return fiveDigitRule(*d);
  // The family digit of a 6- or 6A-series designation is its second digit.
  if (const std::optional<DesignationDigits> six = readSeries6Form(upper);
      six && (six->digitP < 3.0f || six->digitP > 7.0f)) {
    return "the 6-series runs from 63 to 67";
  }
  if (const std::optional<DesignationDigits> six = readSeries6AForm(upper);
      six && (six->digitP < 3.0f || six->digitP > 5.0f)) {
    return "the 6A-series runs from 63A to 65A";
  }
  if (isTwoDigitSeriesForm(upper) && upper[0] != '6') {
    return "the 16-series is written 16-" + upper.substr(3) + ", a 6-series section 63-" +
           upper.substr(3) + " to 67-" + upper.substr(3);
  }
  return "";
}

std::string designationForms() {
  std::string text = "accepted designations (any letter case, \"NACA\" before them optional):\n";
  for (const FamilyRow& row : familyRows()) text += std::string("  ") + row.formLine + "\n";
  return text;
}

std::vector<std::string> designationExamples() {
  // A form line is its examples, ", " between them, then a blank and what they are.
  std::vector<std::string> examples;
  for (const FamilyRow& row : familyRows()) {
    const std::string_view line = row.formLine;
    std::size_t start = 0;
    for (;;) {
      // Stops at a comma or a blank, whichever is nearer. In "23012, 23112  5-digit, standard" it
      // stops at 5, where ", " follows, so start becomes 7; the next stop, 12, is a blank and ends
      // the loop before the comma in the description.
      const std::size_t end = line.find_first_of(", ", start);
      examples.emplace_back(line.substr(start, end - start));
      if (end == std::string_view::npos || line.compare(end, 2, ", ") != 0) break;
      start = end + 2;
    }
  }
  return examples;
}

std::optional<ParsedDesignation> parseDesignation(std::string_view text) {
  const std::string upper = normalised(text);
  for (const FamilyRow& row : familyRows()) {
    const std::optional<DesignationDigits> digits = row.readDesignation(upper);
    if (!digits) continue;
    // Gives up instead of trying later rows: the forms do not overlap, so no other row could read
    // the text.
    if (!row.hasUsableDigits(*digits)) return std::nullopt;
    return ParsedDesignation{row.value, *digits};
  }
  return std::nullopt;
}

std::string designationName(const ParsedDesignation& designation) {
  const FamilyRow* row = familyForNumber(designation.family);
  return row == nullptr ? "" : row->name(designation.digits);
}

}  // namespace kestrel
