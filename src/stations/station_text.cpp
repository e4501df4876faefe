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

StationTextReader::StationTextReader(std::size_t capacity, std::vector<float>& stations)
    : capacity_(capacity), stations_(stations) {
  stations_.clear();
}

/// Reads the number whose text has just ended; false when it is refused.
bool StationTextReader::endToken() {
  std::string_view token = token_;
  if (first_ && token.starts_with(kByteOrderMark)) token.remove_prefix(kByteOrderMark.size());
  first_ = false;
  if (token.empty()) {
    token_.clear();
    return true;
  }
  const bool tooLong = token.size() > kLongestNumberText;
  const std::optional<float> value = tooLong ? std::nullopt : parseNumberAnswer(token);
  if (!value) {
    // A number too large for a float is a number all the same: say which it is.
    const bool beyondRange = !tooLong && !leadingNumber(token).has_value();
    problem_ = valueName(stations_.size() + 1) + (beyondRange ? " is too large" : " is not a number");
    return false;
  }
  token_.clear();
  if (stations_.size() == capacity_) {
    problem_ = "it holds more than" + plainNumber(static_cast<float>(capacity_)) + " values";
    return false;
  }
  stations_.push_back(*value);
  return true;
}

bool StationTextReader::take(std::string_view piece) {
  // Room for a byte-order mark before the first number, and one byte more than a number may
  // have, so that a run too long to be a number is known as one.
  const std::size_t longestKept = kLongestNumberText + kByteOrderMark.size() + 1;
  for (const char c : piece) {
    if (!problem_.empty()) return false;
    if (!isSeparator(c)) {
      token_ += c;
      // Too long to be a number: refused now, without reading on to where it ends.
      if (token_.size() == longestKept) return endToken();
      continue;
    }
    if (!token_.empty() && !endToken()) return false;
    if (token_.empty()) first_ = false;
  }
  return problem_.empty();
}

std::string StationTextReader::finish() {
  if (!problem_.empty()) return problem_;
  if (!token_.empty() && !endToken()) return problem_;
  if (stations_.size() < 2) return "it holds fewer than 2 values";
  return checkStationOrder(stations_);
}

std::string parseStationText(std::string_view text, std::size_t capacity,
                             std::vector<float>& stations) {
  StationTextReader reader(capacity, stations);
  reader.take(text);
  return reader.finish();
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
  // Both surfaces start from the leading-edge point at 0; without it the first station would
  // be closed to y = 0 on both surfaces.
  if (!stations.empty() && stations.front() != 0.0f) {
    return valueWithText(1, stations.front()) + " is not 0";
  }
  return "";
}

}  // namespace kestrel
