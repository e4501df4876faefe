#include "core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kestrel {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t copyDigits(std::string_view text, std::size_t& at, std::string& number) {
  std::size_t count = 0;
  while (at < text.size() && isDigit(text[at])) number += text[at++], ++count;
  return count;
}

/// Scans the number at the start of `text`: a sign, digits with an optional point (at least one
/// digit), and an E or D exponent when digits follow it. Returns the length scanned (0 when the
/// text does not begin with a number) and the number in strtof's form in `number`.
std::size_t scanNumber(std::string_view text, std::string& number) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  std::size_t digits = copyDigits(text, at, number);
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    digits += copyDigits(text, at, number);
  }
  if (digits == 0) return 0;
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    std::size_t exponentAt = at + 1;
    std::string exponent = "E";
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
      exponent += text[exponentAt++];
    }
    if (copyDigits(text, exponentAt, exponent) > 0) {
      number += exponent;
      at = exponentAt;
    }
  }
  return at;
}

/// A whole number of at most seven digits with an optional sign, as most answers are: every
/// such number is exactly a float, which is then strtof's result too (-0 included). The
/// dialogue's answers take this way, so that a run need not bring in strtof's long arithmetic.
std::optional<float> exactWholeNumber(std::string_view number) {
  const bool negative = !number.empty() && number.front() == '-';
  if (!number.empty() && (number.front() == '-' || number.front() == '+')) number.remove_prefix(1);
  if (number.empty() || number.size() > 7) return std::nullopt;
  long whole = 0;
  for (const char c : number) {
    if (!isDigit(c)) return std::nullopt;
    whole = whole * 10 + (c - '0');
  }
  const auto magnitude = static_cast<float>(whole);
  return negative ? -magnitude : magnitude;
}

/// The nearest float to a scanned number; nullopt beyond the float range.
std::optional<float> nearestFloat(const std::string& number) {
  if (const std::optional<float> whole = exactWholeNumber(number)) return whole;
  errno = 0;
  const float value = std::strtof(number.c_str(), nullptr);
  if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) > 1.0f)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> parseNumberAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  std::size_t end = line.size();
  while (end > start && isBlank(line[end - 1])) --end;
  if (start == end) return 0.0f;
  const std::string_view text = line.substr(start, end - start);
  std::string number;
  if (scanNumber(text, number) != text.size()) return std::nullopt;
  return nearestFloat(number);
}

std::optional<float> parseNumberText(std::string_view text) {
  if (text.empty() || isBlank(text.front()) || isBlank(text.back())) return std::nullopt;
  return parseNumberAnswer(text);
}

std::optional<float> leadingNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  std::string number;
  if (scanNumber(text.substr(start), number) == 0) return 0.0f;
  return nearestFloat(number);
}

std::string compactNumber(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace kestrel
