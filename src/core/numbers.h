#pragma once
// Number helpers every stage shares: PI as the program uses it, rounding a double to the float
// that is stored, and turning a float count or index into a whole number.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace kestrel {

/// PI as the program uses it: 4 * atan(1) rounded to float, computed once.
inline const float kPi = static_cast<float>(4.0 * std::atan(1.0));

/// A value computed in double, stored as the float nearest it.
inline float toFloat(double value) { return static_cast<float>(value); }

/// The decimal a float holds, in double: the shortest decimal text that reads back as the float,
/// read as a double. A value typed as 0.06 and held as the float 0.0599999987 gives 0.06 again.
inline double decimalOf(float value) {
  if (!std::isfinite(value)) return value;
  char text[32];
#if defined(__cpp_lib_to_chars)
  const std::to_chars_result shortest = std::to_chars(text, text + sizeof text, value);
  double decimal = value;
  std::from_chars(text, shortest.ptr, decimal);
  return decimal;
#else
  // The page's standard library has no floating-point to_chars: the first precision whose
  // correctly rounded text reads back as the float is the same shortest decimal.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return std::strtod(text, nullptr);
#endif
}

/// The nearest whole number to a float index or count (halves to even); 0 for anything below.
inline std::size_t toIndex(float value) {
  const float rounded = std::nearbyint(value);
  return rounded > 0.0f ? static_cast<std::size_t>(rounded) : 0;
}

}  // namespace kestrel
