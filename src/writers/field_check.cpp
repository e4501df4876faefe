#include "writers/field_check.h"

#include <algorithm>

namespace kestrel {

std::string fieldProblem(std::string_view what, float value, NumberField field) {
  if (fitsField(value, field)) return "";
  std::string shown = plainNumber(value);
  if (shown.starts_with(' ')) shown.erase(0, 1);
  // The minus sign takes a position, so a negative value meets the field's lower end first.
  const std::string limit = value < 0.0f ? "at least " + smallestInField(field)
                                         : "at most " + largestInField(field);
  return std::string(what) + " " + shown + " does not fit its field, which holds " + limit;
}

std::string fieldProblem(std::string_view what, std::span<const float> values, NumberField field) {
  // A field holds a value when it holds one of larger size and the same sign, so the extremes
  // decide; the first value that does not fit is then named.
  if (values.empty()) return "";
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  if (fitsField(*lowest, field) && fitsField(*highest, field)) return "";
  for (const float value : values) {
    if (std::string problem = fieldProblem(what, value, field); !problem.empty()) return problem;
  }
  return "";
}

std::string firstProblem(std::initializer_list<std::string> problems) {
  for (const std::string& problem : problems) {
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace kestrel
