#pragma once
// The tabulated 6- and 6A-series data: thickness forms and mean lines at the 26 NACA stations.
// The program carries them as floats and as doubles (in hundredths) generated at build time
// from data/section-database.txt; the parser of that text is kept for the tests that check the
// floats agree with it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

/// The table's shape: stations in percent chord, the forms of five 6-series families of eight
/// thickness ratios each, three 6A-series families of seven, eleven a-family mean lines (two
/// rows each: ordinates in percent, slopes) and the 6A mean line (two rows).
inline constexpr std::size_t kFormCount6 = 5;
inline constexpr std::size_t kRatioCount6 = 8;
inline constexpr std::size_t kFormCount6A = 3;
inline constexpr std::size_t kRatioCount6A = 7;
inline constexpr std::size_t kMeanLineCount6 = 11;
inline constexpr std::size_t kMeanLineCount6A = 1;
inline constexpr std::size_t kDatabaseColumns = 26;
inline constexpr std::size_t kDatabaseRows = kFormCount6 * kRatioCount6 + 1 +
                                             kFormCount6A * kRatioCount6A +
                                             2 * kMeanLineCount6 + 2 * kMeanLineCount6A;

/// The rows of each group, counted from 1 as the table is laid out: the stations are row 1.
struct DatabaseRows {
  static constexpr std::size_t stations = 1;
  /// 6-series form k of family j: base + k + 8 (j - 1)
  static constexpr std::size_t series6Base = 1;
  /// 6A-series form k of family j: base + k + 7 (j - 1)
  static constexpr std::size_t series6ABase = kFormCount6 * kRatioCount6 + 1;
  /// a-family line m: base + 1 + 2 (m - 1) ordinates, the row after it slopes
  static constexpr std::size_t meanLine6Base = series6ABase + kFormCount6A * kRatioCount6A;
  /// 6A mean line: base + 1 ordinates, base + 2 slopes
  static constexpr std::size_t meanLine6ABase = meanLine6Base + 2 * kMeanLineCount6;
};

/// A table of floats addressed by row and column from 1.
struct DatabaseTable {
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::vector<float> values;

  float at(std::size_t row, std::size_t column) const {
    return values[(row - 1) * columns + (column - 1)];
  }
};

/// Reads `rows` x `columns` decimal numbers (separated by commas and white space). Each value
/// is the float nearest its decimal text. On a malformed text, `problem` says why and the
/// table is empty.
DatabaseTable parseSectionDatabase(std::string_view text, std::size_t rows, std::size_t columns,
                                   std::string& problem);

/// The table's values compiled into the program, row after row (generated from the text).
extern const float kSectionDatabaseValues[kDatabaseRows * kDatabaseColumns];

/// The table compiled into the program.
const DatabaseTable& sectionDatabase();

/// The table's values divided by 100, row after row, each the double nearest its decimal
/// divided by 100 (generated from the text as the floats are): the percentages as fractions of
/// the chord exactly as printed, which the textbook frame computes with.
extern const double kSectionDatabaseHundredths[kDatabaseRows * kDatabaseColumns];

/// The value at row and column (from 1) of the table divided by 100, in double.
inline double databaseHundredth(std::size_t row, std::size_t column) {
  return kSectionDatabaseHundredths[(row - 1) * kDatabaseColumns + (column - 1)];
}

}  // namespace kestrel
