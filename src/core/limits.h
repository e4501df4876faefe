#pragma once
// Start values of the program limits and other fixed constants, each with its unit and role.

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

/// Answer lines longer than this are refused rather than held in memory.
constexpr std::size_t kMaxAnswerLength = 1 << 20;

}  // namespace kestrel
