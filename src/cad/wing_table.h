#pragma once
// The station table of a wing, a text a user types: one station a line, `#` starting a
// comment, blank lines ignored. A station is six fields separated by blanks: the span position,
// the chord, the twist in degrees (nose up, about the placement's pivot), the leading edge's x
// and z offsets (sweep and dihedral), and the section, which runs to the end of the line
// ("2412", "NACA 65-212").

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct WingStation {
  /// The station's line in the table, from 1.
  std::size_t line = 0;
  float span = 0.0f;
  float chord = 1.0f;
  float twistDegrees = 0.0f;
  float offsetX = 0.0f;
  float offsetZ = 0.0f;
  /// The section as written: a designation, read by the caller.
  std::string section;
};

struct WingTable {
  /// "" when the table is usable, otherwise what is wrong with it and on which line.
  std::string error;
  std::vector<WingStation> stations;
};

/// The stations of the table: at least two, in increasing span position, each chord above 0.
WingTable parseWingTable(std::string_view text);

}  // namespace kestrel
