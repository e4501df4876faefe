#pragma once
// The four station distributions and the full-cosine computational stations.

#include <cstddef>
#include <vector>

namespace kestrel {

/// A distribution of `count` stations from 0 to 1 (count at least 2).
using StationDistribution = std::vector<float> (*)(std::size_t count);
/// The same in double, as the textbook frame takes its stations.
using PreciseStationDistribution = std::vector<double> (*)(std::size_t count);

// Each distribution in float is the dialogue's: PI as a float, the step and each station stored
// as floats (the first station of a cosine may round to -4e-8). In double, PI and every value
// are doubles and the ends are exactly 0 and 1.

/// (i - 1) / (N - 1).
template <typename Real = float>
std::vector<Real> equalStations(std::size_t count);
/// 1 - cos((i - 1) PI / (2 (N - 1))): smaller steps near 0.
template <typename Real = float>
std::vector<Real> halfCosineStationsNear0(std::size_t count);
/// cos(PI / 2 - (i - 1) PI / (2 (N - 1))): smaller steps near 1.
template <typename Real = float>
std::vector<Real> halfCosineStationsNear1(std::size_t count);
/// 0.5 - cos((i - 1) PI / (N - 1)) / 2: smaller steps near both ends.
template <typename Real = float>
std::vector<Real> fullCosineStations(std::size_t count);

/// The C computational stations 0.5 - cos(i PI / C) / 2 for i = 1 .. C (the first is not 0).
std::vector<float> computationalStations(std::size_t count);

}  // namespace kestrel
