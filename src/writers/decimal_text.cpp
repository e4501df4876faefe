#include "writers/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/number_format.h"
#include "surfaces/section_properties.h"
#include "writers/field_check.h"

namespace kestrel {
namespace {

constexpr NumberField kWideField = kDecimalField;

/// Takes the blanks off the front of the field written from `start` (the end of the text) to
/// leave it right-justified in `width` characters, or with none when it is wider.
void keepWidth(std::string& out, std::size_t start, std::size_t width) {
  const std::size_t blanks = out.find_first_not_of(' ', start) - start;
  const std::size_t length = out.size() - start - blanks;
  const std::size_t kept = length < width ? width - length : 0;
  if (blanks > kept) out.erase(start, blanks - kept);
}

}  // namespace

std::string decimalFieldProblem(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const NumberField written{kWideField.integerPositions, printedDecimals(section), true};
  return firstProblem({fieldProblem("the x value", s.upperX, kWideField),
                       fieldProblem("the x value", s.lowerX, kWideField),
                       fieldProblem("the y value", s.upperY, kWideField),
                       fieldProblem("the y value", s.lowerY, kWideField),
                       preciseShapeProblem(section, written)});
}

std::string shortestFieldProblem(const FinishedSection& section, const FormatOptions&) {
  return visitPoints(section, [](const auto& points) { return shapeProblem(points, nullptr); });
}

std::string preciseShapeProblem(const FinishedSection& section, NumberField field) {
  return visitPoints(section, [&](const auto& points) { return shapeProblem(points, &field); });
}

void appendDecimal(std::string& out, float value, std::size_t width) {
  const std::size_t start = out.size();
  appendField(out, withoutNegativeZero(value, kWideField), kWideField);
  keepWidth(out, start, width);
}

int printedDecimals(const FinishedSection& section, int most) {
  if (!section.precise) return most;
  const PreciseSurfaces& s = *section.precise;
  double largest = 0.0;
  for (const std::vector<double>* values : {&s.upperX, &s.upperY, &s.lowerX, &s.lowerY}) {
    for (double value : *values) largest = std::max(largest, std::fabs(value));
  }
  const double chord = chordLength(s);
  // The unit section's resolution scaled with it, and some fifty steps of a double at the
  // largest coordinate, which bound what its placement and rounding leave.
  const double resolution =
      std::max(section.unitResolution * chord, kDoubleResolution * largest);
  if (!(resolution > 0.0) || !std::isfinite(resolution)) return most;
  return std::clamp(static_cast<int>(std::floor(-std::log10(resolution))), 0, most);
}

void appendFixed(std::string& out, double value, int decimals, std::size_t width) {
  const NumberField field{kWideField.integerPositions, decimals, true};
  const std::size_t start = out.size();
  appendPreciseField(out, withoutNegativeZero(value, field), field);
  keepWidth(out, start, width);
}

void CoordinateText::append(std::string& out, double value, std::size_t width) const {
  if (precise) {
    appendFixed(out, value, decimals, width);
  } else {
    appendDecimal(out, static_cast<float>(value), width);
  }
}

CoordinateText coordinateTextOf(const FinishedSection& section) {
  return {section.precise.has_value(), printedDecimals(section)};
}

void appendShortest(std::string& out, double value) {
  char buffer[64];
  if (value == 0.0) value = 0.0;  // -0 is written 0
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", value);
    out += buffer;
    return;
  }
  out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
}

void appendShortest(std::string& out, float value) {
  // The JSON library's own shortest form, the same in every build of the program whatever its
  // standard library; it takes finite values only.
  char buffer[64];
  if (value == 0.0f) value = 0.0f;  // -0 is written 0
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    out += buffer;
    return;
  }
  out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
}

}  // namespace kestrel
