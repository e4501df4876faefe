#include "writers/file_text.h"

#include "core/number_format.h"
#include "surfaces/surfaces.h"
#include "writers/field_check.h"

namespace kestrel {

namespace {

constexpr std::string_view kCoordinatePattern = " #.####### #.#######";

/// The coordinate line's pattern, split once with its line end for the many lines of a file.
const NumberPattern& coordinateLine() {
  static const NumberPattern line(std::string(kCoordinatePattern) + "\r\n");
  return line;
}

}  // namespace

void addCoordinateLine(std::string& text, float x, float y) {
  appendPattern(text, coordinateLine(), {x, y});
}

void addCoordinateLine(std::string& text, double x, double y) {
  appendPrecisePattern(text, coordinateLine(), {x, y});
}

std::string pointFieldProblem(const Surfaces& s, std::string_view pattern) {
  const std::vector<NumberField> fields = patternFields(pattern);
  return firstProblem({fieldProblem("the x/c value", s.upperX, fields.at(0)),
                       fieldProblem("the x/c value", s.lowerX, fields.at(0)),
                       fieldProblem("the y/c value", s.upperY, fields.at(1)),
                       fieldProblem("the y/c value", s.lowerY, fields.at(1)),
                       shapeProblem(s, &fields.at(0))});
}

std::string coordinateLineProblem(const Surfaces& s) {
  return pointFieldProblem(s, kCoordinatePattern);
}

}  // namespace kestrel
