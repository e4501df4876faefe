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

/// "" when the stations lie from 0 to 1, each above the one before it, and the first is 0;
/// otherwise the reason, naming the first value that breaks the rule and its position
/// ("value 3 (1.5) lies outside 0 to 1", "value 1 (0.1) is not 0").
std::string checkStationOrder(std::span<const float> stations);

/// The same rule for one station typed after `previous` ones: "" or the reason.
std::string checkNextStation(float value, std::span<const float> previous);

}  // namespace kestrel
