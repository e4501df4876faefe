/*
 * Turns one line of text into a sweep, either a grid of whole-number digits or a random sample of
 * continuous 4-digit parameters, and then writes any one of its designations on demand. The
 * readers check everything first: the family, the letters, repeats, ranges, missing parameters and
 * the total. What they store is compact, axes for a grid or ranges with a count and seed for a
 * sample, and non-empty ranges mark a sample. Each designation is computed from its index alone,
 * so none needs to be stored and they can be asked for in any order.
 */
#include "catalogue/sweeps.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdio>

namespace kestrel {
namespace {

/// A family a grid can run over: its parameters in the order of its written form, the whole
/// numbers each may take, and how its designation is written from them.
struct GridFamily {
  const char* name;
  const char* parameters;
  // Entry k of both bounds belongs to letter k of `parameters`, as does values[k] passed to
  // `text`. Families with fewer than four letters leave the remaining entries zero, and nothing
  // reads them.
  int lowest[4];
  int highest[4];
  std::string (*text)(const int* values);
};

// Pads thickness to two places so that the digits keep their positions: 4-digit values 2, 4, 6
// give "2406", not "246".
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string fourDigitText(const int* v) {
  return std::to_string(v[0]) + std::to_string(v[1]) + twoDigits(v[2]);
}
std::string fiveDigitText(const int* v) {
  return std::to_string(v[0]) + std::to_string(v[1]) + std::to_string(v[2]) + twoDigits(v[3]);
}
std::string series16Text(const int* v) { return "16-" + std::to_string(v[0]) + twoDigits(v[1]); }
std::string series6Text(const int* v) {
  return "6" + std::to_string(v[0]) + "-" + std::to_string(v[1]) + twoDigits(v[2]);
}
std::string series6AText(const int* v) {
  return "6" + std::to_string(v[0]) + "A" + std::to_string(v[1]) + twoDigits(v[2]);
}

constexpr GridFamily kGridFamilies[] = {
    {"4-digit", "mpt", {0, 0, 1}, {9, 9, 99}, fourDigitText},
    {"5-digit", "lpqt", {1, 1, 0, 1}, {9, 5, 1, 99}, fiveDigitText},
    {"16-series", "lt", {0, 1}, {9, 99}, series16Text},
    {"6-series", "slt", {3, 0, 1}, {7, 9, 39}, series6Text},
    {"6a-series", "slt", {3, 0, 1}, {5, 9, 39}, series6AText},
};

/// The continuous 4-digit parameters as fractions of the chord: m, p, t.
struct SampleParameter {
  char name;
  double lowest, highest;
};
// The order matters: readSample lays out its ranges in it, and a range's position is the parameter
// number that goes into the random mix. Reordering rows would change the sections a given seed
// produces. Lowest values must not be negative, because readSample uses a negative bound to mean
// "not given yet".
constexpr SampleParameter kSampleParameters[] = {{'m', 0.0, 0.095}, {'p', 0.05, 0.95},
                                                  {'t', 0.001, 0.5}};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

/// The words of the line, split at blanks.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> result;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    // For the last word find_first_of returns npos, which min turns into the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    result.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return result;
}

std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" and "" are refused, as are a leading '+' or blank and
  // a number too large for int. A minus sign is read, and the family's bounds deal with it later.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> realNumber(std::string_view text) {
  // strtod, not from_chars: the page's C++ library has no from_chars for double. Its extra
  // forms (a sign '+', blanks before, hexadecimal) are refused as from_chars refuses them.
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
      text.find_first_of("xX") != std::string_view::npos) {
    return std::nullopt;
  }
  // strtod needs a terminating null, which a string_view does not promise, hence the copy. The end
  // check then refuses trailing text such as "0.1:0.2".
  const std::string number(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(number.c_str(), &end);
  if (errno == ERANGE || end != number.c_str() + number.size()) return std::nullopt;
  return value;
}

/// The values of "A:B", "A:B:S", "A,B,C" or "A"; nullopt for another text.
std::optional<std::vector<int>> rangeValues(std::string_view text) {
  std::vector<int> values;
  if (text.find(':') != std::string_view::npos) {
    std::vector<int> parts;
    std::size_t at = 0;
    while (true) {
      const std::size_t colon = text.find(':', at);
      // With no further colon, the length wraps to a huge number and substr clips it to the rest
      // of the text.
      const std::optional<int> part = wholeNumber(text.substr(at, colon - at));
      if (!part) return std::nullopt;
      parts.push_back(*part);
      if (colon == std::string_view::npos) break;
      at = colon + 1;
    }
    if (parts.size() > 3 || parts[0] > parts[1]) return std::nullopt;
    const int step = parts.size() == 3 ? parts[2] : 1;
    if (step <= 0) return std::nullopt;
    // The upper end is included only if the step lands on it: "0:9:4" gives 0, 4, 8. Counting in
    // long long keeps the last addition from overflowing when the end is near the largest int.
    for (long long v = parts[0]; v <= parts[1]; v += step) values.push_back(static_cast<int>(v));
    return values;
  }
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = text.find(',', at);
    const std::optional<int> value = wholeNumber(text.substr(at, comma - at));
    if (!value) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return values;
}

SweepReading refused(std::string message) { return {std::nullopt, std::move(message)}; }

/// Splits "NAME=VALUE" into its name (one letter) and value; false for another word.
bool splitAssignment(const std::string& word, char& name, std::string& value) {
  // The shortest accepted word is three characters, so "m=" with no value is refused. The outputs
  // are written only on success.
  if (word.size() < 3 || word[1] != '=') return false;
  name = static_cast<char>(word[0] >= 'A' && word[0] <= 'Z' ? word[0] - 'A' + 'a' : word[0]);
  value = word.substr(2);
  return true;
}

/// A 64-bit mix of the seed, the draw and the parameter (SplitMix64's finaliser): every draw
/// can be made on its own, in any order, on any thread, and gives the same value.
std::uint64_t mixed(std::uint64_t seed, std::uint64_t draw, std::uint64_t parameter) {
  // With parameter from 0 to 3, draw * 4 + parameter + 1 differs for every pair: draw 0 uses 1 to
  // 4, draw 1 uses 5 to 8. A fifth parameter would make neighbouring draws share values. The
  // arithmetic wraps modulo 2^64 by design of unsigned types.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (draw * 4 + parameter + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

/// A value drawn uniformly from [low, high], given to six significant digits so that its
/// text, the section's name and the numbers the law gets are one and the same.
std::string drawnText(double low, double high, std::uint64_t bits) {
  // The top 53 bits fill a double's precision exactly, giving a unit value from 0 up to but not
  // including 1. Half way, the range 0.05 to 0.95 yields "0.5". When low equals high, the bits
  // have no effect and the bound itself is written.
  const double unit = static_cast<double>(bits >> 11) * 0x1.0p-53;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", low + (high - low) * unit);
  return text;
}

}  // namespace

std::size_t Sweep::size() const {
  if (!ranges.empty()) return count;
  // Without axes the product would be 1, so an empty sweep is given 0 explicitly.
  std::size_t total = axes.empty() ? 0 : 1;
  for (const SweepAxis& axis : axes) total *= axis.values.size();
  return total;
}

std::string Sweep::designation(std::size_t i) const {
  if (!ranges.empty()) {
    std::string text = "4-digit:";
    for (std::size_t k = 0; k < ranges.size(); ++k) {
      const SampleRange& range = ranges[k];
      text += std::string(k == 0 ? "" : ",") + range.name + "=" +
              drawnText(range.low, range.high, mixed(seed, i, k));
    }
    return text;
  }
  int values[4] = {};
  // Reads the index as a mixed-radix number, with the last axis varying fastest. For m=0:2 p=4
  // t=12,15, index 3 gives t from 3 % 2 = 1 (15), leaving 1; p is 4, still leaving 1; m from 1 % 3
  // = 1 (1). The result is "1415".
  for (std::size_t k = axes.size(); k-- > 0;) {
    const std::vector<int>& axis = axes[k].values;
    values[k] = axis[i % axis.size()];
    i /= axis.size();
  }
  for (const GridFamily& grid : kGridFamilies) {
    if (family == grid.name) return grid.text(values);
  }
  return "";
}

SweepReading readGrid(std::string_view line) {
  const std::vector<std::string> parts = words(line);
  if (parts.empty()) return refused("no family is named; " + sweepForms());
  const std::string family = lowerCase(parts[0]);
  const GridFamily* grid = nullptr;
  for (const GridFamily& row : kGridFamilies) {
    if (family == row.name) grid = &row;
  }
  if (grid == nullptr) {
    return refused("'" + parts[0] + "' is no family a grid runs over; " + sweepForms());
  }
  Sweep sweep;
  sweep.family = grid->name;
  const std::string parameters = grid->parameters;
  sweep.axes.resize(parameters.size());
  for (std::size_t k = 0; k < parameters.size(); ++k) sweep.axes[k].name = parameters[k];
  for (std::size_t w = 1; w < parts.size(); ++w) {
    char name = 0;
    std::string text;
    // A word of the wrong form and an unknown letter both end as npos and share one refusal.
    // Otherwise k selects the axis and its bounds.
    const std::size_t k = splitAssignment(parts[w], name, text) ? parameters.find(name)
                                                                : std::string::npos;
    if (k == std::string::npos) {
      return refused("'" + parts[w] + "' is not one of " + parameters + " given as NAME=A:B, " +
                     "NAME=A:B:STEP, NAME=A,B,C or NAME=A for the " + sweep.family + " grid");
    }
    if (!sweep.axes[k].values.empty()) return refused(std::string(1, name) + " is given twice");
    const std::optional<std::vector<int>> values = rangeValues(text);
    if (!values) return refused(std::string(1, name) + "=" + text + " is not A:B, A:B:STEP, " +
                                "A,B,C or A in whole numbers, A at most B");
    // Dereferencing is valid because rangeValues never returns an empty list. Checking the
    // extremes covers lists given in any order.
    const auto [low, high] = std::minmax_element(values->begin(), values->end());
    if (*low < grid->lowest[k] || *high > grid->highest[k]) {
      return refused(std::string(1, name) + " of a " + sweep.family + " section runs from " +
                     std::to_string(grid->lowest[k]) + " to " + std::to_string(grid->highest[k]));
    }
    sweep.axes[k].values = *values;
  }
  std::size_t total = 1;
  for (const SweepAxis& axis : sweep.axes) {
    if (axis.values.empty()) {
      return refused("the " + sweep.family + " grid needs each of " + parameters + ": " +
                     std::string(1, axis.name) + " is missing");
    }
    // Dividing the limit instead of multiplying the total avoids overflow. With a limit of 1000, a
    // total of 300 and 4 more values, 1000 / 4 = 250 is below 300, so the grid is refused. The
    // missing-axis check above keeps the divisor from being zero.
    if (total > kLargestSweep / axis.values.size()) {
      return refused("the grid gives more than " + std::to_string(kLargestSweep) + " sections");
    }
    total *= axis.values.size();
  }
  return {sweep, ""};
}

SweepReading readSample(std::string_view line, std::size_t count, std::uint64_t seed) {
  const std::vector<std::string> parts = words(line);
  if (parts.empty() || lowerCase(parts[0]) != "4-digit") {
    return refused("a sample is of continuous 4-digit sections: " + sweepForms());
  }
  if (count == 0 || count > kLargestSweep) {
    return refused("a sample holds 1 to " + std::to_string(kLargestSweep) + " sections");
  }
  Sweep sweep;
  sweep.family = "4-digit";
  sweep.count = count;
  sweep.seed = seed;
  for (const SampleParameter& parameter : kSampleParameters) {
    // Both bounds start at -1 as the mark of a parameter not given, tested below for repeats and
    // for omissions.
    sweep.ranges.push_back({parameter.name, -1.0, -1.0});
  }
  for (std::size_t w = 1; w < parts.size(); ++w) {
    char name = 0;
    std::string text;
    // The search stops at the matching row, so `name` and `text` still hold this word's parts
    // afterwards.
    const auto row = std::find_if(std::begin(kSampleParameters), std::end(kSampleParameters),
                                  [&](const SampleParameter& p) {
                                    return splitAssignment(parts[w], name, text) && p.name == name;
                                  });
    if (row == std::end(kSampleParameters)) {
      return refused("'" + parts[w] + "' is not one of m, p, t given as NAME=LOW:HIGH");
    }
    SampleRange& range = sweep.ranges[static_cast<std::size_t>(row - kSampleParameters)];
    if (range.low >= 0.0) return refused(std::string(1, name) + " is given twice");
    const std::size_t colon = text.find(':');
    const std::optional<double> low = realNumber(text.substr(0, colon));
    // A single value serves as both ends, which fixes the parameter: p=0.4 draws 0.4 every time.
    const std::optional<double> high =
        colon == std::string::npos ? low : realNumber(text.substr(colon + 1));
    if (!low || !high || *low > *high || *low < row->lowest || *high > row->highest) {
      return refused(std::string(1, name) + "=" + text + " is not LOW:HIGH within " +
                     drawnText(row->lowest, row->lowest, 0) + " to " +
                     drawnText(row->highest, row->highest, 0) + " (fractions of the chord)");
    }
    range.low = *low;
    range.high = *high;
  }
  for (const SampleRange& range : sweep.ranges) {
    if (range.low < 0.0) {
      return refused("the sample needs each of m, p, t: " + std::string(1, range.name) +
                     " is missing");
    }
  }
  return {sweep, ""};
}

std::string sweepForms() {
  return "a grid is \"FAMILY NAME=A:B ...\" (4-digit m p t, 5-digit l p q t, 16-series l t, "
         "6-series s l t, 6a-series s l t; A:B, A:B:STEP, A,B,C or A), a sample \"4-digit "
         "m=LOW:HIGH p=LOW:HIGH t=LOW:HIGH\" in fractions of the chord";
}

}  // namespace kestrel
