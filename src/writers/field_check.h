#pragma once
// Whether a file's values fit the fixed fields its writer puts them in: a value too wide is
// written as "%" and the number, which the target program cannot read, so a writer's check
// names the first such value before anything is written.

#include <span>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// "" when the field holds the value; otherwise "<what> <value> does not fit its field, which
/// holds at most <largest>".
std::string fieldProblem(std::string_view what, float value, NumberField field);

/// The same for a run of values: the first one the field does not hold, "" when it holds all.
std::string fieldProblem(std::string_view what, std::span<const float> values, NumberField field);

/// "" unless the field shows a value that is not 0 as 0 (an ISES domain length of 1E-30 that
/// would read 0.0): then "<what> <value> reads 0 in its field, whose last decimal is <step>".
std::string lostValueProblem(std::string_view what, float value, NumberField field);

/// Whether the section's coordinates keep its shape where they are written with `field`'s
/// decimals (nullptr: in as many digits as its number type has, as JSON writes them): the
/// section must span kLeastShapeSteps of the coarser of the field's last decimal and the
/// spacing of its number type (float or double) at its largest coordinate. "" when it does,
/// otherwise which of the two loses the shape: a chord so short every coordinate reads 0, or a
/// section so far from the origin that its coordinates have lost their digits.
template <typename Real>
std::string shapeProblem(const BasicSurfaces<Real>& surfaces, const NumberField* field);

/// The steps across the section its coordinates must keep at least: three significant digits.
inline constexpr double kLeastShapeSteps = 1000.0;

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
