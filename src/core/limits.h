#pragma once
// Start values of the program limits and other fixed constants, each with its unit and role.

#include <cmath>
#include <cstddef>

namespace kestrel {

/// Version shown in the title line.
constexpr float kProgramVersion = 4.5f;

/// Computational stations (full cosine) at which cambered analytic sections are computed.
constexpr float kDefaultComputationalPoints = 100.0f;
/// Most points per surface the dialogue takes until the limits dialogue raises it.
constexpr float kDefaultAirfoilPointLimit = 400.0f;

/// Most stations, points per surface or computational points any front-end takes: keeps the
/// arrays within a few hundred megabytes.
constexpr std::size_t kLargestPointCount = 1000000;
/// The same as the limits dialogue holds it.
constexpr float kLargestLimit = static_cast<float>(kLargestPointCount);

/// The rule of every count of points, stations or computational points, and of the limits
/// that bound them: a whole number from 2 to `limit`.
inline bool isUsablePointCount(double count,
                               double limit = static_cast<double>(kLargestPointCount)) {
  return count >= 2.0 && count <= limit && count == std::floor(count);
}

/// Answer lines longer than this are refused rather than held in memory.
constexpr std::size_t kMaxAnswerLength = 1 << 20;

}  // namespace kestrel
