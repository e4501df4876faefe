#pragma once
// Output stations given as text: numbers separated by blanks, commas or line breaks, as a
// station file holds them, and the rule every given station list must keep.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

/// Reads the numbers of a station text into `stations`, never more than `capacity` of them. A
/// UTF-8 byte-order mark at the start is skipped. Returns "" or the reason the text cannot be
/// used ("value 3 is not a number", "it holds fewer than 2 values", ...).
std::string parseStationText(std::string_view text, std::size_t capacity,
                             std::vector<float>& stations);

/// The same reading for a text that comes in pieces, as a file is read: it never holds more
/// than `capacity` stations and one number's text, so a file of any size costs no more
/// memory than the stations it may give, and the reading stops at the first fault.
class StationTextReader {
 public:
  StationTextReader(std::size_t capacity, std::vector<float>& stations);
  /// Takes the next piece of the text; false once the text is refused (the rest need not be
  /// read).
  bool take(std::string_view piece);
  /// After the last piece: "" or the reason the text cannot be used, as parseStationText.
  std::string finish();

 private:
  bool endToken();

  std::size_t capacity_;
  std::vector<float>& stations_;
  std::string token_;
  bool first_ = true;
  std::string problem_;
};

/// "" when the stations lie from 0 to 1, each above the one before it, and the first is 0;
/// otherwise the reason, naming the first value that breaks the rule and its position
/// ("value 3 (1.5) lies outside 0 to 1", "value 1 (0.1) is not 0").
std::string checkStationOrder(std::span<const float> stations);

/// The same rule for one station typed after `previous` ones: "" or the reason.
std::string checkNextStation(float value, std::span<const float> previous);

}  // namespace kestrel
