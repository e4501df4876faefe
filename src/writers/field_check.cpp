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
  const ValueRange range = rangeOf(values);
  if (fitsField(range.lowest, field) && fitsField(range.highest, field)) return "";
  for (const float value : values) {
    if (std::string problem = fieldProblem(what, value, field); !problem.empty()) return problem;
  }
  return "";
}

ValueRange rangeOf(std::span<const float> values) {
  if (values.empty()) return {};
  // Four ranges side by side, each a minimum and a maximum instruction a value, then merged.
  constexpr std::size_t kLanes = 4;
  float lowest[kLanes], highest[kLanes];
  for (std::size_t lane = 0; lane < kLanes; ++lane) lowest[lane] = highest[lane] = values.front();
  const std::size_t whole = values.size() - values.size() % kLanes;
  for (std::size_t i = 0; i < whole; i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const float v = values[i + lane];
      lowest[lane] = v < lowest[lane] ? v : lowest[lane];
      highest[lane] = highest[lane] < v ? v : highest[lane];
    }
  }
  ValueRange range{values.front(), values.front()};
  for (std::size_t i = whole; i < values.size(); ++i) {
    range.lowest = values[i] < range.lowest ? values[i] : range.lowest;
    range.highest = range.highest < values[i] ? values[i] : range.highest;
  }
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    range.lowest = lowest[lane] < range.lowest ? lowest[lane] : range.lowest;
    range.highest = range.highest < highest[lane] ? highest[lane] : range.highest;
  }
  return range;
}

std::string firstProblem(std::initializer_list<std::string> problems) {
  for (const std::string& problem : problems) {
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace kestrel
