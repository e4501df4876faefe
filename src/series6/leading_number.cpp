#include "series6/leading_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace kestrel {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Appends the digits starting at `at` to `number`; returns how many there were.
std::size_t copyDigits(std::string_view text, std::size_t& at, std::string& number) {
  std::size_t count = 0;
  while (at < text.size() && isDigit(text[at])) number += text[at++], ++count;
  return count;
}

/// The exponent at `at` ("E" or "D", a sign, digits) in strtof's form, or "" when the marker
/// is not followed by digits (then it is not part of the number).
std::string exponentText(std::string_view text, std::size_t at) {
  if (at >= text.size()) return "";
  const char marker = text[at];
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return "";
  std::string exponent = "E";
  ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponent += text[at++];
  return copyDigits(text, at, exponent) == 0 ? "" : exponent;
}

}  // namespace

std::optional<float> leadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;

  std::string number;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  std::size_t digits = copyDigits(text, at, number);
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    digits += copyDigits(text, at, number);
  }
  if (digits == 0) return 0.0f;
  number += exponentText(text, at);

  const float value = std::strtof(number.c_str(), nullptr);
  // strtof rounds to the nearest float; an overflow comes back infinite.
  if (std::isinf(value)) return std::nullopt;
  return value;
}

}  // namespace kestrel
