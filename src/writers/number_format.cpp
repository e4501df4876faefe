#include "writers/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kestrel {
namespace {

/// Decimal digits of |value| rounded half away from zero to `decimals` places, as the integer
/// digits ("" for zero) and the fraction digits. Works on the float's exact binary value.
struct RoundedDigits {
  std::string integerDigits;
  std::string fractionDigits;
};

/// Splits rounded digits into integer digits without leading zeros and `decimals` fraction digits.
RoundedDigits splitDigits(std::string digits, int decimals) {
  const std::size_t fractionLength = static_cast<std::size_t>(decimals);
  if (digits.size() <= fractionLength) digits.insert(0, fractionLength + 1 - digits.size(), '0');
  RoundedDigits result;
  const std::size_t integerLength = digits.size() - fractionLength;
  result.fractionDigits = digits.substr(integerLength);
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  result.integerDigits =
      firstNonZero >= integerLength ? "" : digits.substr(firstNonZero, integerLength - firstNonZero);
  return result;
}

/// The slow exact way: prints the float's whole decimal expansion (at most 150 digits after
/// the point) and rounds the digit string.
RoundedDigits roundByExpansion(double magnitude, int decimals) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%.160f", magnitude);
  const std::string text(buffer);
  const std::size_t point = text.find('.');
  std::string digits =
      text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  return splitDigits(digits, decimals);
}

RoundedDigits roundExactly(float value, int decimals) {
  const double magnitude = std::fabs(static_cast<double>(value));
  // A float's 24-bit mantissa times 10^d (5^d fits 24 bits for d <= 10) is exact in a double
  // while the product stays below 2^53, so the scaled value splits exactly into a whole part
  // and a fraction; the fraction decides the rounding, halves away from zero.
  constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  if (decimals >= 0 && decimals <= 10) {
    const double scaled = magnitude * kPowersOfTen[decimals];
    if (scaled < 4.0e15) {
      const double whole = std::floor(scaled);
      const auto rounded = static_cast<unsigned long long>(whole) + (scaled - whole >= 0.5 ? 1 : 0);
      return splitDigits(std::to_string(rounded), decimals);
    }
  }
  return roundByExpansion(magnitude, decimals);
}

std::string stripTrailingZeros(std::string mantissa) {
  if (mantissa.find('.') == std::string::npos) return mantissa;
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  return mantissa;
}

/// Text for a value that is not a number or is infinite, so that no such value can crash a
/// formatter; the dialogue keeps such values out of the files.
std::string nonFiniteText(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0.0f ? "-Inf" : "Inf";
}

}  // namespace

std::string plainNumber(float value) {
  if (!std::isfinite(value)) return std::string(value < 0.0f ? "" : " ") + nonFiniteText(value);
  const std::string sign = value < 0.0f ? "-" : " ";
  const double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0.0) return " 0";
  char buffer[64];
  if (magnitude >= 1.0e7 || magnitude < 1.0e-4) {
    std::snprintf(buffer, sizeof buffer, "%.6E", magnitude);
    std::string text(buffer);
    const std::size_t e = text.find('E');
    return sign + stripTrailingZeros(text.substr(0, e)) + text.substr(e);
  }
  // Seven significant digits in fixed notation.
  const int integerDigits = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
  int decimals = 7 - integerDigits;
  if (magnitude < 1.0) {
    decimals = 7 - static_cast<int>(std::floor(std::log10(magnitude))) - 1;
  }
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
  std::string text = stripTrailingZeros(buffer);
  // Rounding may carry into an eighth digit (9999999.5 -> 10000000); that is still exact.
  return sign + text;
}

std::string consoleNumber(float value) { return plainNumber(value) + " "; }

std::string formatField(float value, NumberField field) {
  if (!std::isfinite(value)) return "%" + nonFiniteText(value);
  RoundedDigits digits = roundExactly(value, field.decimals);
  const bool negative = value < 0.0f;
  const std::string fraction = field.point || field.decimals > 0 ? "." + digits.fractionDigits : "";
  // Without a fraction the field must show at least one digit.
  if (fraction.empty() && digits.integerDigits.empty()) digits.integerDigits = "0";
  const std::string sign = negative ? "-" : "";
  const int needed = static_cast<int>(digits.integerDigits.size() + sign.size());
  if (needed > field.integerPositions) {
    const std::string integer = digits.integerDigits.empty() ? "0" : digits.integerDigits;
    return "%" + sign + integer + fraction;
  }
  // A 0 before the point only when a position is left free for it.
  const bool leadingZero = digits.integerDigits.empty() && needed < field.integerPositions;
  const std::string body = sign + (leadingZero ? "0" : digits.integerDigits);
  const std::size_t width = static_cast<std::size_t>(field.integerPositions);
  const std::string padding = body.size() < width ? std::string(width - body.size(), ' ') : "";
  return padding + body + fraction;
}

std::string formatPattern(std::string_view pattern, std::initializer_list<float> values) {
  std::string out;
  const float* next = values.begin();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const bool fieldStart =
        pattern[i] == '#' ||
        (pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#');
    if (!fieldStart || next == values.end()) {
      out += pattern[i++];
      continue;
    }
    NumberField field{0, 0, false};
    while (i < pattern.size() && pattern[i] == '#') {
      ++field.integerPositions;
      ++i;
    }
    if (i < pattern.size() && pattern[i] == '.') {
      field.point = true;
      ++i;
      while (i < pattern.size() && pattern[i] == '#') {
        ++field.decimals;
        ++i;
      }
    }
    out += formatField(*next++, field);
  }
  return out;
}

}  // namespace kestrel
