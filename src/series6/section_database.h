#pragma once
// The tabulated 6- and 6A-series data: thickness forms and mean lines at the 26 NACA stations,
// carried as decimal text inside the program and loaded when such a section is asked for.

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/workspace.h"

namespace kestrel {

/// The database rows of each group, counted from 1 as the table is laid out.
struct DatabaseRows {
  std::size_t stations = 1;         ///< x/c in percent chord
  std::size_t series6Base = 1;      ///< 6-series form k of family j: base + k + 8 (j - 1)
  std::size_t series6ABase = 41;    ///< 6A-series form k of family j: base + k + 7 (j - 1)
  std::size_t meanLine6Base = 62;   ///< a-family line m: base + 1 + 2 (m - 1), then its slopes
  std::size_t meanLine6ABase = 84;  ///< 6A mean line: base + 1 ordinates, base + 2 slopes
};

/// The row offsets for the database dimensions held in the limits.
DatabaseRows databaseRows(const ProgramLimits& limits);

/// Reads `rows` x `columns` decimal numbers (separated by commas and white space) into rows and
/// columns 1.. of a (rows + 1) x (columns + 1) grid; row 0 and column 0 stay 0. Each value is the
/// float nearest its decimal text. On a malformed text, `problem` says why and the grid is empty.
Grid parseSectionDatabase(std::string_view text, std::size_t rows, std::size_t columns,
                          std::string& problem);

/// Fills `sectionDatabase` from the text compiled into the program, sized from the limits.
void loadSectionDatabase(Workspace& workspace);

}  // namespace kestrel
