#include "series6/section_database.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace kestrel {

// Defined in the source CMake generates from data/section-database.txt.
extern const std::string_view kSectionDatabaseText;

namespace {

bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t skipSeparators(std::string_view text, std::size_t at) {
  while (at < text.size() && isSeparator(text[at])) ++at;
  return at;
}

/// The value starting at `at`, or false when the text there is not one plain decimal number.
bool readValue(std::string_view text, std::size_t& at, float& value) {
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  // from_chars rounds to the nearest float, as the tables need; it takes no leading '+'.
  const std::from_chars_result result =
      std::from_chars(first, last, value, std::chars_format::fixed);
  if (result.ec != std::errc() || (result.ptr != last && !isSeparator(*result.ptr))) return false;
  at += static_cast<std::size_t>(result.ptr - first);
  return true;
}

}  // namespace

DatabaseRows databaseRows(const ProgramLimits& limits) {
  // The groups follow one another: 6-series forms, 6A-series forms, a-family lines (two rows
  // each), the 6A mean line.
  DatabaseRows rows;
  rows.series6ABase = toIndex(limits.formCount6 * limits.ratioCount6 + 1.0f);
  rows.meanLine6Base = rows.series6ABase + toIndex(limits.formCount6A * limits.ratioCount6A);
  rows.meanLine6ABase = rows.meanLine6Base + toIndex(2.0f * limits.meanLineCount6);
  return rows;
}

Grid parseSectionDatabase(std::string_view text, std::size_t rows, std::size_t columns,
                          std::string& problem) {
  Grid grid(rows + 1, columns + 1);
  std::size_t at = 0;
  for (std::size_t r = 1; r <= rows; ++r) {
    for (std::size_t c = 1; c <= columns; ++c) {
      at = skipSeparators(text, at);
      if (at == text.size()) {
        problem = "the section database ends before row " + std::to_string(r) + ", column " +
                  std::to_string(c);
        return Grid();
      }
      if (!readValue(text, at, grid.at(r, c))) {
        problem = "the section database has no number at row " + std::to_string(r) +
                  ", column " + std::to_string(c);
        return Grid();
      }
    }
  }
  if (skipSeparators(text, at) != text.size()) {
    problem = "the section database holds more than " + std::to_string(rows * columns) +
              " numbers";
    return Grid();
  }
  problem.clear();
  return grid;
}

void loadSectionDatabase(Workspace& w) {
  const std::size_t rows = databaseRowCount(w.limits);
  const std::size_t columns = toIndex(w.limits.databaseColumns);
  std::string problem;
  Grid grid = parseSectionDatabase(kSectionDatabaseText, rows, columns, problem);
  // The text is part of the program; a text that does not fit the table is a build fault.
  if (!problem.empty()) throw std::logic_error(problem);
  w.sectionDatabase = std::move(grid);
}

}  // namespace kestrel
