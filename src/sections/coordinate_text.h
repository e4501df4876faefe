#pragma once
// The text of a coordinate file read into the points of a section: the Selig layout (a name
// line, then x y from the trailing edge over the upper surface round the nose to the lower
// trailing edge), the Lednicer layout (a name line, the two counts, each surface from the
// leading edge) and the program's own CSV (a header "x,y,z", then x,y,0). The layout is found
// from the text. A pure function of the text: the file itself is read in files/.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

/// The fewest points a file's outline may hold: a nose and a trailing edge on each surface,
/// and one point between, is the least a spline can make a section of.
constexpr std::size_t kFewestFilePoints = 5;

/// The largest coordinate file read: room for the largest point count on both surfaces, at
/// about 60 characters a line.
constexpr std::size_t kLargestCoordinateFileBytes = 128u << 20;

enum class CoordinateLayout { Selig, Lednicer, Csv };

/// "Selig", "Lednicer" or "CSV".
const char* layoutName(CoordinateLayout layout);

/// The points of a file as one outline in the Selig order (upper trailing edge, nose, lower
/// trailing edge; the surfaces turned that way whatever order and direction the file gave
/// them), with the line each point stands on.
struct CoordinatePoints {
  /// The name line, or "" where the file has none.
  std::string name;
  CoordinateLayout layout = CoordinateLayout::Selig;
  std::vector<float> x, y;
  std::vector<std::size_t> lines;
  /// The point the file itself ends the upper surface at (the nose of a Lednicer file's
  /// surfaces); kNoNose where the layout does not say.
  std::size_t nose = kNoNose;
  static constexpr std::size_t kNoNose = static_cast<std::size_t>(-1);
  std::size_t size() const { return x.size(); }
};

struct CoordinateReading {
  /// Set when the text gives points...
  std::optional<CoordinatePoints> points;
  /// ...otherwise why not, naming the line ("line 7: 'O.5' is not a number").
  std::string error;
};

/// Reads the text of a coordinate file. Blank lines, comment lines (starting with #, !, % or
/// //), tabs, commas and semicolons between numbers, CR LF line ends and a UTF-8 byte-order
/// mark are taken as they come.
CoordinateReading parseCoordinateText(std::string_view text);

}  // namespace kestrel
