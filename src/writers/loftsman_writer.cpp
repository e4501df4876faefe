#include "writers/loftsman_writer.h"

#include <string_view>
#include <vector>

#include <cmath>

#include "core/number_format.h"
#include "writers/field_check.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

constexpr NumberField kNumberField{3, 0, false};
constexpr NumberField kRatioField{1, 6, true};

/// A blank, k in three positions, a blank, x, a blank, y: 24 columns.
constexpr const char* kContourPattern = " ### #.####### #.#######";

/// The contour line's pattern, split once with its line end for the many lines of a file.
const NumberPattern& contourLine() {
  static const NumberPattern line(std::string(kContourPattern) + "\r\n");
  return line;
}

void addContourLine(PatternLines& lines, float k, float x, float y) { lines.add({k, x, y}); }

/// A point computed in double: each field rounded from the double (k is a whole number).
void addContourLine(PatternLines& lines, float k, double x, double y) {
  lines.add({static_cast<double>(k), x, y});
}

}  // namespace

float trailingEdgeThickness(const Surfaces& s) {
  if (s.size() == 0) return 0.0f;
  return static_cast<float>(std::fabs(static_cast<double>(s.lowerY.back())) +
                            std::fabs(static_cast<double>(s.upperY.back())));
}

float contourPointCount(const Surfaces& s) {
  return static_cast<float>(2.0 * static_cast<double>(s.size()) - 1.0);
}

std::string loftsmanFieldProblem(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::vector<NumberField> contour = patternFields(kContourPattern);
  // The contour numbers run from 1 to the contour point count, which the header holds too.
  return firstProblem(
      {fieldProblem("the contour point count", contourPointCount(s), kNumberField),
       fieldProblem("the contour point number", contourPointCount(s), contour.at(0)),
       fieldProblem("the trailing-edge thickness", trailingEdgeThickness(s), kRatioField),
       fieldProblem("the thickness ratio", section.thicknessRatio, kRatioField),
       pointFieldProblem(s, std::string_view(kContourPattern).substr(4))});
}

std::string writeLoftsman(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  std::string text;
  // 26 bytes a line, and a few more where the contour number outgrows its three positions.
  text.reserve(64 + 2 * n * 32);
  // Header: 2N - 1 contour points, a chord of 1, the trailing-edge thickness, t/c.
  const float contourCount = contourPointCount(s);
  addLine(text, formatField(contourCount, kNumberField) + " 1.000000 " +
                    formatField(trailingEdgeThickness(s), kRatioField) + " " +
                    formatField(section.thicknessRatio, kRatioField));
  PatternLines lines(text, contourLine());
  visitPoints(section, [&](const auto& p) {
    float k = 1.0f;
    for (std::size_t i = n; i >= 1; --i, k += 1.0f) {
      addContourLine(lines, k, p.upperX[i - 1], p.upperY[i - 1]);
    }
    for (std::size_t i = 1; i < n; ++i, k += 1.0f) {
      addContourLine(lines, k, p.lowerX[i], p.lowerY[i]);
    }
  });
  lines.finish();
  return text;
}

}  // namespace kestrel
