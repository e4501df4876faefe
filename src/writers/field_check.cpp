#include "writers/field_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace kestrel {
namespace {

/// The field's last decimal as a text: "0.1", "0.0000001", "1".
std::string lastDecimal(NumberField field) {
  if (field.decimals <= 0) return "1";
  return "0." + std::string(static_cast<std::size_t>(field.decimals - 1), '0') + "1";
}

std::string shownValue(double value) {
  std::string shown = plainNumber(static_cast<float>(value));
  if (shown.starts_with(' ')) shown.erase(0, 1);
  return shown;
}

}  // namespace

std::string fieldProblem(std::string_view what, float value, NumberField field) {
  if (fitsField(value, field)) return "";
  const std::string shown = shownValue(value);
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

std::string lostValueProblem(std::string_view what, float value, NumberField field) {
  if (value == 0.0f || !std::isfinite(value) || fieldValue(value, field) != 0.0) return "";
  return std::string(what) + " " + shownValue(value) + " reads 0 in its field, whose last decimal is " +
         lastDecimal(field);
}

template <typename Real>
std::string shapeProblem(const BasicSurfaces<Real>& s, const NumberField* field) {
  double lowX = HUGE_VAL, highX = -HUGE_VAL, lowY = HUGE_VAL, highY = -HUGE_VAL;
  // The values one by one, a value that is not a number passed over.
  const auto widen = [](const std::vector<Real>& values, double& low, double& high) {
    for (const Real v : values) low = std::min(low, double{v}), high = std::max(high, double{v});
  };
  // A float's range in four lanes, the same extremes (a zero's sign aside, which no figure
  // below keeps), unless a value that is not a number comes first: then one by one.
  const auto widenFast = [&](const std::vector<Real>& values, double& low, double& high) {
    if constexpr (std::is_same_v<Real, float>) {
      if (values.empty() || std::isnan(values.front())) return widen(values, low, high);
      const ValueRange range = rangeOf(values);
      low = std::min(low, double{range.lowest}), high = std::max(high, double{range.highest});
    } else {
      widen(values, low, high);
    }
  };
  widenFast(s.upperX, lowX, highX);
  widenFast(s.lowerX, lowX, highX);
  widenFast(s.upperY, lowY, highY);
  widenFast(s.lowerY, lowY, highY);
  const double size = std::max(highX - lowX, highY - lowY);
  // No points, or values the fields refuse anyway: the other checks name them.
  if (!(size > 0.0) || !std::isfinite(size)) return "";
  // The coarser of the field's last decimal and the spacing of floats at the largest
  // coordinate decides how finely the coordinates are written.
  const double step = field != nullptr ? std::pow(10.0, -field->decimals) : 0.0;
  const Real largest = static_cast<Real>(
      std::max({std::fabs(lowX), std::fabs(highX), std::fabs(lowY), std::fabs(highY)}));
  const double spacing =
      double{std::nextafter(largest, std::numeric_limits<Real>::infinity())} - largest;
  const std::string least = std::to_string(static_cast<int>(kLeastShapeSteps));
  if (step >= spacing && size < kLeastShapeSteps * step) {
    return "the section's size " + shownValue(size) + " spans fewer than " + least +
           " steps of its fields' last decimal " + lastDecimal(*field) +
           ", too few to keep its shape";
  }
  if (spacing > step && size < kLeastShapeSteps * spacing) {
    return "at the coordinate " + shownValue(largest) + " the numbers keep only steps of " +
           shownValue(spacing) + ", fewer than " + least + " across the section's size " +
           shownValue(size) + ", too few to keep its shape";
  }
  return "";
}

template std::string shapeProblem(const Surfaces&, const NumberField*);
template std::string shapeProblem(const PreciseSurfaces&, const NumberField*);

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
