#include "writers/selig_writer.h"

#include <algorithm>
#include <vector>

#include "core/number_format.h"
#include "writers/decimal_text.h"
#include "writers/field_check.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

// Two positions before the point leave room for the sign, so that -0.05 reads -0.0500000 and
// every column lines up; seven decimals as in the program's other formats.
constexpr NumberField kUnitChordField{2, 7, true};

/// The line of one point, "x y" and LF, as a pattern of two fields of the file's width.
std::string pointLinePattern(NumberField field) {
  std::string number(static_cast<std::size_t>(field.integerPositions), '#');
  if (field.point) number += '.';
  number.append(static_cast<std::size_t>(field.decimals), '#');
  return number + " " + number + "\n";
}

}  // namespace

NumberField seligField(const Surfaces& s) {
  float largest = 0.0f, lowest = 0.0f;
  for (const std::vector<float>* values : {&s.upperX, &s.upperY, &s.lowerX, &s.lowerY}) {
    const ValueRange range = rangeOf(*values);
    largest = std::max(largest, range.highest);
    lowest = std::min(lowest, range.lowest);
  }
  // A float holds at most 39 digits before the point.
  constexpr int kWidest = 40;
  NumberField field = kUnitChordField;
  while (field.integerPositions < kWidest &&
         !(fitsField(largest, field) && fitsField(lowest, field))) {
    ++field.integerPositions;
  }
  return field;
}

std::string seligFieldProblem(const FinishedSection& section, const FormatOptions&) {
  // The field is widened to the values, so only a value no field holds is refused.
  const Surfaces& s = section.surfaces;
  const NumberField field = seligField(s);
  const NumberField written{field.integerPositions, printedDecimals(section, field.decimals),
                            true};
  return firstProblem({fieldProblem("the x/c value", s.upperX, field),
                       fieldProblem("the x/c value", s.lowerX, field),
                       fieldProblem("the y/c value", s.upperY, field),
                       fieldProblem("the y/c value", s.lowerY, field),
                       preciseShapeProblem(section, written)});
}

std::string writeSelig(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  const NumberField field = seligField(s);
  std::string text = section.name + "\n";
  text.reserve(text.size() + 2 * n * static_cast<std::size_t>(2 * field.integerPositions + 17));
  // Upper surface from the trailing edge to the leading edge, then the lower surface to the
  // trailing edge, the leading-edge point once where both surfaces share it.
  if (section.precise) {
    // The same columns, with the decimals the double points are known to.
    const NumberField known{field.integerPositions, printedDecimals(section, field.decimals), true};
    const NumberPattern line(pointLinePattern(known));
    PatternLines lines(text, line);
    forEachOutlinePoint(*section.precise, [&](double x, double y) {
      lines.add({withoutNegativeZero(x, known), withoutNegativeZero(y, known)});
    });
    lines.finish();
    return text;
  }
  const NumberPattern line(pointLinePattern(field));
  PatternLines lines(text, line);
  forEachOutlinePoint(s, [&](float x, float y) {
    lines.add({withoutNegativeZero(x, field), withoutNegativeZero(y, field)});
  });
  lines.finish();
  return text;
}

}  // namespace kestrel
