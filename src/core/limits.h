#pragma once
// Start values of the program limits and other fixed constants, each with its unit and role.

#include <cstddef>

namespace kestrel {

/// Version shown in the title line.
constexpr float kProgramVersion = 4.5f;

/// Computational stations (full cosine) at which cambered analytic sections are computed.
constexpr float kDefaultComputationalPoints = 100.0f;
/// Highest index of every station and surface array.
constexpr float kDefaultAirfoilPointLimit = 400.0f;
/// Graphics mode of the preview: 3 selects the 640 x 350 sixteen-colour screen.
constexpr float kGraphicsMode = 3.0f;
/// Preview screen size in pixels.
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 350.0f;
/// Dimensions of the section database.
constexpr float kFormCount6 = 5.0f;
constexpr float kRatioCount6 = 8.0f;
constexpr float kFormCount6A = 3.0f;
constexpr float kRatioCount6A = 7.0f;
constexpr float kMeanLineCount6 = 11.0f;
constexpr float kMeanLineCount6A = 1.0f;
constexpr float kDatabaseColumns = 26.0f;

/// Largest limit the limits dialogue accepts: keeps the arrays within a few hundred megabytes.
constexpr float kLargestLimit = 1.0e6f;

/// Answer lines longer than this are refused rather than held in memory.
constexpr std::size_t kMaxAnswerLength = 1 << 20;

}  // namespace kestrel
