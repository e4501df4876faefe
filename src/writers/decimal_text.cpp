#include "writers/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/number_format.h"
#include "writers/field_check.h"

namespace kestrel {
namespace {

constexpr NumberField kWideField = kDecimalField;

}  // namespace

std::string decimalFieldProblem(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  return firstProblem({fieldProblem("the x value", s.upperX, kWideField),
                       fieldProblem("the x value", s.lowerX, kWideField),
                       fieldProblem("the y value", s.upperY, kWideField),
                       fieldProblem("the y value", s.lowerY, kWideField),
                       shapeProblem(s, &kWideField)});
}

std::string shortestFieldProblem(const FinishedSection& section, const FormatOptions&) {
  return shapeProblem(section.surfaces, nullptr);
}

void appendDecimal(std::string& out, float value, std::size_t width) {
  const std::size_t start = out.size();
  appendField(out, withoutNegativeZero(value, kWideField), kWideField);
  // Only the field itself moves: it is the end of the text.
  const std::size_t blanks = out.find_first_not_of(' ', start) - start;
  const std::size_t length = out.size() - start - blanks;
  const std::size_t kept = length < width ? width - length : 0;
  if (blanks > kept) out.erase(start, blanks - kept);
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
