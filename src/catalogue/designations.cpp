#include "catalogue/designations.h"

#include <cctype>
#include <cmath>

#include "catalogue/families.h"

namespace kestrel {
namespace {

/// The upper-case text without the blanks around it and without a leading "NACA".
std::string normalised(std::string_view text) {
  std::string upper;
  for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto trim = [](std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    s = first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
  };
  trim(upper);
  if (upper.starts_with("NACA")) {
    upper.erase(0, 4);
    trim(upper);
  }
  return upper;
}

}  // namespace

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
