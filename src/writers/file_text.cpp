/*
 * Checks coordinates against the number fields of a line pattern and supplies the shared
 * two-number line, whose check and output use the same pattern text.
 */
#include "writers/file_text.h"

#include "core/number_format.h"
#include "surfaces/surfaces.h"
#include "writers/field_check.h"

namespace kestrel {

namespace {

constexpr std::string_view kCoordinatePattern = " #.####### #.#######";

}  // namespace

const NumberPattern& coordinateLine() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const NumberPattern line(std::string(kCoordinatePattern) + "\r\n");
  return line;
}

std::string pointFieldProblem(const Surfaces& s, std::string_view pattern) {
  // The first field serves x and the second y; a pattern with fewer than two makes at() throw.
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
