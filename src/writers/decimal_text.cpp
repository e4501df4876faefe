#include "writers/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/number_format.h"
#include "writers/field_check.h"

namespace kestrel {
namespace {

/// Room before the point for any coordinate of a section in any unit.
constexpr NumberField kWideField{12, 7, true};

}  // namespace

std::string decimalFieldProblem(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  return firstProblem({fieldProblem("the x value", s.upperX, kWideField),
                       fieldProblem("the x value", s.lowerX, kWideField),
                       fieldProblem("the y value", s.upperY, kWideField),
                       fieldProblem("the y value", s.lowerY, kWideField)});
}

std::string noFieldProblem(const FinishedSection&, const FormatOptions&) { return ""; }

void appendDecimal(std::string& out, float value, std::size_t width) {
  const std::size_t start = out.size();
  appendField(out, value, kWideField);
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
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    out += buffer;
    return;
  }
  out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
}

}  // namespace kestrel
