#include "series6/section_database.h"

#include <cstdint>
#include <iterator>

namespace kestrel {
namespace {

/// More digits than any number of the table; a longer run is not one of its numbers.
constexpr std::size_t kMostDigits = 15;

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSeparators(std::string_view text, std::size_t at) {
  while (at < text.size() && isSeparator(text[at])) ++at;
  return at;
}

/// The value starting at `at`, or false when the text there is not one plain decimal number
/// (an optional minus, digits with an optional point, at least one digit). Its digits form a
/// whole number m < 10^15 and its d decimals a power 10^d, both exact in a double, so m / 10^d
/// is the double nearest the decimal, and that double's nearest float is the decimal's nearest
/// float for every number of the table (the test of the table checks each against strtof).
bool readValue(std::string_view text, std::size_t& at, float& value) {
  std::size_t i = at;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  std::size_t count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size() && !isSeparator(text[i]); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (isDigit(text[i]) && count < kMostDigits) {
      digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
      ++count;
      if (point) ++decimals;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  constexpr double kPowersOfTen[kMostDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
  value = static_cast<float>(negative ? -magnitude : magnitude);
  at = i;
  return true;
}

}  // namespace

DatabaseTable parseSectionDatabase(std::string_view text, std::size_t rows, std::size_t columns,
                                   std::string& problem) {
  DatabaseTable table{rows, columns, std::vector<float>(rows * columns, 0.0f)};
  std::size_t at = 0;
  for (std::size_t r = 1; r <= rows; ++r) {
    for (std::size_t c = 1; c <= columns; ++c) {
      at = skipSeparators(text, at);
      if (at == text.size()) {
        problem = "the section database ends before row " + std::to_string(r) + ", column " +
                  std::to_string(c);
        return {};
      }
      if (!readValue(text, at, table.values[(r - 1) * columns + (c - 1)])) {
        problem = "the section database has no number at row " + std::to_string(r) +
                  ", column " + std::to_string(c);
        return {};
      }
    }
  }
  if (skipSeparators(text, at) != text.size()) {
    problem = "the section database holds more than " + std::to_string(rows * columns) +
              " numbers";
    return {};
  }
  problem.clear();
  return table;
}

const DatabaseTable& sectionDatabase() {
  static const DatabaseTable table{kDatabaseRows, kDatabaseColumns,
                                   std::vector<float>(std::begin(kSectionDatabaseValues),
                                                      std::end(kSectionDatabaseValues))};
  return table;
}

}  // namespace kestrel
