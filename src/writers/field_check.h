#pragma once
// Whether a file's values fit the fixed fields its writer puts them in: a value too wide is
// written as "%" and the number, which the target program cannot read, so a writer's check
// names the first such value before anything is written.

#include <span>
#include <string>
#include <string_view>

#include "core/number_format.h"

namespace kestrel {

/// "" when the field holds the value; otherwise "<what> <value> does not fit its field, which
/// holds at most <largest>".
std::string fieldProblem(std::string_view what, float value, NumberField field);

/// The same for a run of values: the first one the field does not hold, "" when it holds all.
std::string fieldProblem(std::string_view what, std::span<const float> values, NumberField field);

/// The smallest and the largest of some values (both 0 for none); a value that is not a number
/// is passed over unless it comes first.
struct ValueRange {
  float lowest = 0.0f;
  float highest = 0.0f;
};

/// The range of the values in one pass, a few instructions a value.
ValueRange rangeOf(std::span<const float> values);

/// The first problem that is not "" (or "").
std::string firstProblem(std::initializer_list<std::string> problems);

}  // namespace kestrel
