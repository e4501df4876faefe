#pragma once
// The text of an output file as it is built: lines end in CR LF, and coordinate pairs have one
// shared layout.

#include <string>
#include <string_view>

#include "core/number_format.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// Appends the text and CR LF.
inline void addLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append("\r\n");
}

/// A coordinate pair as a line of its own, as the LED, ISES and VSAERO files write it:
/// " #.####### #.#######" and CR LF, the pattern split once. A point computed in double has
/// each field rounded from the double.
const NumberPattern& coordinateLine();

/// Whether every point of both surfaces fits the fields of a pattern of two fields, x then y:
/// "" or the first value that does not.
std::string pointFieldProblem(const Surfaces& surfaces, std::string_view pattern);

/// pointFieldProblem for the coordinate lines of addCoordinateLine.
std::string coordinateLineProblem(const Surfaces& surfaces);

}  // namespace kestrel
