#include "stations/station_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/number_format.h"
#include "core/number_text.h"

namespace kestrel {
namespace {

/// Longest text the reader takes as one number; longer runs are not numbers.
constexpr std::size_t kLongestNumberText = 64;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '\f' || c == '\v';
}

/// The next separated item from `at` on; empty at the end of the text.
std::string_view nextToken(std::string_view text, std::size_t& at) {
  while (at < text.size() && isSeparator(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !isSeparator(text[at])) ++at;
  return text.substr(start, at - start);
}

std::string valueName(std::size_t position) {
  return "value" + plainNumber(static_cast<float>(position));
}

/// The shortest decimal that reads back as the value, so that 1.0000001 is not shown as 1.
std::string shortestText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0.0f ? "-Inf" : "Inf";
  // -0 is taken as 0, so it is shown as 0.
  if (value == 0.0f) return "0";
  char digits[32];
  for (int precision = 6; precision < 9; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(digits, nullptr) == value) return digits;
  }
  std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
  return digits;
}

std::string valueWithText(std::size_t position, float value) {
  return valueName(position) + " (" + shortestText(value) + ")";
}

}  // namespace

std::string parseStationText(std::string_view text, std::size_t capacity,
                             std::vector<float>& stations) {
  stations.clear();
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::size_t at = 0;
  for (std::string_view token = nextToken(text, at); !token.empty();
       token = nextToken(text, at)) {
    const bool tooLong = token.size() > kLongestNumberText;
    const std::optional<float> value = tooLong ? std::nullopt : parseNumberAnswer(token);
    if (!value) {
      // A number too large for a float is a number all the same: say which it is.
      const bool beyondRange = !tooLong && !leadingNumber(token).has_value();
      return valueName(stations.size() + 1) + (beyondRange ? " is too large" : " is not a number");
    }
    if (stations.size() == capacity) {
      return "it holds more than" + plainNumber(static_cast<float>(capacity)) + " values";
    }
    stations.push_back(*value);
  }
  if (stations.size() < 2) return "it holds fewer than 2 values";
  return checkStationOrder(stations);
}

std::string checkNextStation(float value, std::span<const float> previous) {
  const std::size_t position = previous.size() + 1;
  if (!(value >= 0.0f && value <= 1.0f)) {
    return valueWithText(position, value) + " lies outside 0 to 1";
  }
  if (!previous.empty() && !(value > previous.back())) {
    return valueWithText(position, value) + " does not lie above the value before it";
  }
  return "";
}

std::string checkStationOrder(std::span<const float> stations) {
  for (std::size_t i = 0; i < stations.size(); ++i) {
    std::string problem = checkNextStation(stations[i], stations.first(i));
    if (!problem.empty()) return problem;
  }
  return "";
}

}  // namespace kestrel
