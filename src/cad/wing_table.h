#pragma once
// The station table of a wing, in either of two forms a user writes.
//
// The text form: one station a line, `#` starting a comment, blank lines ignored. A station is
// six fields separated by blanks: the span position, the chord, the twist in degrees (nose up,
// about the placement's pivot), the leading edge's x and z offsets (sweep and dihedral), and
// the section, which runs to the end of the line ("2412", "NACA 65-212").
//
// The JSON form: an object whose "stations" is a list of objects with the same six fields,
// "span", "chord", "twist", "x", "z" (numbers; twist, x and z 0 when left out) and "section"
// (text).
//
// Both forms are checked alike: at least two stations, in increasing span position, each chord
// above 0.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

struct WingStation {
  /// The station's line in a text table, from 1; 0 in a JSON table.
  std::size_t line = 0;
  /// Its place in the table's list of stations, from 1.
  std::size_t number = 0;
  float span = 0.0f;
  float chord = 1.0f;
  float twistDegrees = 0.0f;
  float offsetX = 0.0f;
  float offsetZ = 0.0f;
  /// The section as written: a designation, read by the caller.
  std::string section;
};

/// Where the station is, for a message: "line 3" in a text table, "station 2" in a JSON one.
std::string stationPlace(const WingStation& station);

struct WingTable {
  /// "" when the table is usable, otherwise what is wrong with it and at which station.
  std::string error;
  std::vector<WingStation> stations;
};

/// The stations of a table in the text form.
WingTable parseWingTable(std::string_view text);

/// The stations of a table in the JSON form.
WingTable parseWingJson(std::string_view text);

/// The stations of the table file `name` holds: JSON when the name ends in ".json" or the text
/// starts with '{' or '[' (which no text table does), the text form otherwise.
WingTable parseWingFile(std::string_view name, std::string_view text);

}  // namespace kestrel
