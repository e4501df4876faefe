// Time of one number field and of one coordinate line, on the values the files hold: 4096
// coordinates of the 2412 section (x in 0..1, y in about -0.03..0.08) and, for the count and
// angle fields, small whole numbers and angles. Each pass formats the whole set, so the time per
// item is the reported time divided by the items processed.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "bench_support.h"
#include "core/number_format.h"

namespace kestrel {
namespace {

constexpr std::size_t kValueCount = 4096;

/// Coordinates of a finished 2412 section, repeated up to kValueCount values: x and y
/// alternating, as the coordinate lines hold them.
const std::vector<float>& coordinates() {
  static const std::vector<float> values = [] {
    const Surfaces s = bench::finished2412(160).surfaces;
    std::vector<float> v;
    while (v.size() < kValueCount) {
      for (std::size_t i = 0; i < s.size() && v.size() < kValueCount; ++i) {
        v.push_back(s.upperX[i]);
        v.push_back(s.upperY[i]);
        v.push_back(s.lowerX[i]);
        v.push_back(s.lowerY[i]);
      }
    }
    return v;
  }();
  return values;
}

/// Whole numbers 0..4095 and angles in -15..15 degrees: the counts and the card fields.
const std::vector<float>& countsAndAngles() {
  static const std::vector<float> values = [] {
    std::vector<float> v;
    for (std::size_t i = 0; i < kValueCount; ++i) {
      const float angle = static_cast<float>(i % 3001) / 100.0f - 15.0f;
      v.push_back(i % 2 == 0 ? static_cast<float>(i) : angle);
    }
    return v;
  }();
  return values;
}

void fieldText(benchmark::State& state, NumberField field, bool counts) {
  const std::vector<float>& values = counts ? countsAndAngles() : coordinates();
  for (auto _ : state) {
    for (const float value : values) {
      std::string text = formatField(value, field);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK_CAPTURE(fieldText, coordinate_1_7, NumberField{1, 7, true}, false);
BENCHMARK_CAPTURE(fieldText, coordinate_1_6, NumberField{1, 6, true}, false);
BENCHMARK_CAPTURE(fieldText, domain_2_1, NumberField{2, 1, true}, true);
BENCHMARK_CAPTURE(fieldText, count_3_0, NumberField{3, 0, true}, true);
BENCHMARK_CAPTURE(fieldText, card_5_0, NumberField{5, 0, false}, true);

/// The same fields appended to one reserved buffer, as a writer that builds its file in place.
void fieldAppended(benchmark::State& state, NumberField field, bool counts) {
  const std::vector<float>& values = counts ? countsAndAngles() : coordinates();
  std::string out;
  out.reserve(values.size() * 32);
  for (auto _ : state) {
    out.clear();
    for (const float value : values) appendField(out, value, field);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK_CAPTURE(fieldAppended, coordinate_1_7, NumberField{1, 7, true}, false);
BENCHMARK_CAPTURE(fieldAppended, coordinate_1_6, NumberField{1, 6, true}, false);
BENCHMARK_CAPTURE(fieldAppended, domain_2_1, NumberField{2, 1, true}, true);
BENCHMARK_CAPTURE(fieldAppended, count_3_0, NumberField{3, 0, true}, true);
BENCHMARK_CAPTURE(fieldAppended, card_5_0, NumberField{5, 0, false}, true);

/// The coordinates in double, as the textbook frame holds them: the same section's values
/// with digits beyond a float's.
const std::vector<double>& preciseCoordinates() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    for (const float value : coordinates()) v.push_back(static_cast<double>(value) * (1.0 + 1e-9));
    return v;
  }();
  return values;
}

/// A double's field appended to one reserved buffer (the fixed-width writer of doubles).
void preciseFieldAppended(benchmark::State& state, NumberField field) {
  const std::vector<double>& values = preciseCoordinates();
  std::string out;
  out.reserve(values.size() * 32);
  for (auto _ : state) {
    out.clear();
    for (const double value : values) appendPreciseField(out, value, field);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK_CAPTURE(preciseFieldAppended, coordinate_1_7, NumberField{1, 7, true});
BENCHMARK_CAPTURE(preciseFieldAppended, selig_2_7, NumberField{2, 7, true});

/// One coordinate line of the LED, ISES, VSAERO and AutoCAD files per item.
void coordinateLine(benchmark::State& state) {
  const std::vector<float>& values = coordinates();
  for (auto _ : state) {
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
      std::string line = formatPattern(" #.####### #.#######", {values[i], values[i + 1]});
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() / 2));
}
BENCHMARK(coordinateLine);

/// The same lines appended to one reserved buffer, each with its CR LF.
void coordinateLineAppended(benchmark::State& state) {
  const std::vector<float>& values = coordinates();
  std::string out;
  out.reserve(values.size() * 16);
  for (auto _ : state) {
    out.clear();
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
      appendPattern(out, " #.####### #.#######", {values[i], values[i + 1]});
      out += "\r\n";
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() / 2));
}
BENCHMARK(coordinateLineAppended);

/// The same lines from a pattern split once, with its line end, as the writers fill them.
void coordinateLineFromSplitPattern(benchmark::State& state) {
  const std::vector<float>& values = coordinates();
  const NumberPattern line(" #.####### #.#######\r\n");
  std::string out;
  out.reserve(values.size() * 16);
  for (auto _ : state) {
    out.clear();
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
      appendPattern(out, line, {values[i], values[i + 1]});
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size() / 2));
}
BENCHMARK(coordinateLineFromSplitPattern);

/// The same lines gathered by PatternLines and appended some thousands of bytes at a time, as
/// the writers of a line a point write them; in floats (the chord frame) and in doubles.
template <typename Real>
void coordinateLinesGathered(benchmark::State& state) {
  const std::vector<float>& singles = coordinates();
  const std::vector<double>& doubles = preciseCoordinates();
  const NumberPattern line(" #.####### #.#######\r\n");
  std::string out;
  out.reserve(singles.size() * 16);
  for (auto _ : state) {
    out.clear();
    PatternLines lines(out, line);
    for (std::size_t i = 0; i + 1 < singles.size(); i += 2) {
      if constexpr (std::is_same_v<Real, float>) {
        lines.add({singles[i], singles[i + 1]});
      } else {
        lines.add({doubles[i], doubles[i + 1]});
      }
    }
    lines.finish();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(singles.size() / 2));
}
BENCHMARK(coordinateLinesGathered<float>);
BENCHMARK(coordinateLinesGathered<double>);

}  // namespace
}  // namespace kestrel
