#pragma once
// Many designations from one line: a family's parameter grid ("4-digit m=0:9 p=1:9 t=6:24")
// or a random sample of its continuous parameters ("4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2",
// with a count and a seed). The designations are not held: the i-th is made when it is asked
// for, so a sweep of any length costs the same memory, and any worker can make any of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

/// The values one parameter of a grid takes.
struct SweepAxis {
  char name;
  std::vector<int> values;
};

/// The range one parameter of a sample is drawn from, uniformly.
struct SampleRange {
  char name;
  double low, high;
};

struct Sweep {
  /// The family's name as the line gives it ("4-digit").
  std::string family;
  /// A grid: every combination of the axes' values, the last axis changing fastest.
  std::vector<SweepAxis> axes;
  /// A sample: `count` draws from the ranges with the seed.
  std::vector<SampleRange> ranges;
  std::size_t count = 0;
  std::uint64_t seed = 0;

  /// How many designations the sweep gives.
  std::size_t size() const;
  /// The designation text of the i-th (0 <= i < size()), as the command line takes one.
  std::string designation(std::size_t i) const;
};

/// The largest number of designations one sweep may give.
inline constexpr std::size_t kLargestSweep = 100'000'000;

struct SweepReading {
  std::optional<Sweep> sweep;
  /// Why the line is not a sweep, when it is not.
  std::string refusal;
};

/// A grid: "FAMILY NAME=RANGE ...", each RANGE "A:B" (every whole number from A to B), "A:B:S"
/// (in steps of S), "A,B,C" or "A". Families and their parameters: 4-digit m p t, 5-digit l p
/// q t, 16-series l t, 6-series s l t (65-212: s=5), 6A-series s l t.
SweepReading readGrid(std::string_view line);

/// A sample of `count` continuous 4-digit sections: "4-digit m=LOW:HIGH p=LOW:HIGH
/// t=LOW:HIGH", the parameters as fractions of the chord.
SweepReading readSample(std::string_view line, std::size_t count, std::uint64_t seed);

/// The forms the two take, for --help and the refusals.
std::string sweepForms();

}  // namespace kestrel
