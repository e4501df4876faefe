/*
 * Spaces stations from 0 to 1, evenly or along a cosine, in float or double. Each distribution
 * derives a step from the count and hands a formula in the index to one shared loop that fills the
 * vector; the computational stations have a loop of their own.
 */
#include "stations/distributions.h"

#include <cmath>
#include <numbers>
#include <type_traits>

#include "core/numbers.h"

namespace kestrel {
namespace {

/// PI as each number type's distributions take it.
template <typename Real>
double piOf() {
  if constexpr (std::is_same_v<Real, float>) {
    return kPi;
  } else {
    return std::numbers::pi;
  }
}

/// Each station i = 1 .. N from its index (from 0) and the step, stored in the number type
/// before the loop uses it; in double the ends are exactly 0 and 1 (cos(PI / 2) is 6e-17).
template <typename Real, typename Station>
std::vector<Real> tabulate(std::size_t count, Station station) {
  std::vector<Real> stations;
  stations.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    stations.push_back(static_cast<Real>(station(static_cast<double>(i))));
  }
  if constexpr (std::is_same_v<Real, double>) {
    // front and back need at least one station; float skips this block and keeps its rounded ends.
    if (!stations.empty()) {
      stations.front() = 0.0;
      stations.back() = 1.0;
    }
  }
  return stations;
}

}  // namespace

template <typename Real>
std::vector<Real> equalStations(std::size_t count) {
  // N stations have N - 1 gaps, so 5 of them give a step of 0.25; a count of 1 would divide by
  // zero.
  const Real step = static_cast<Real>(1.0 / (static_cast<double>(count) - 1.0));
  return tabulate<Real>(count, [&](double i) { return i * step; });
}

template <typename Real>
std::vector<Real> halfCosineStationsNear0(std::size_t count) {
  const double pi = piOf<Real>();
  const Real step = static_cast<Real>(pi / ((static_cast<double>(count) - 1.0) * 2.0));
  return tabulate<Real>(count, [&](double i) { return 1.0 - std::cos(i * step); });
}

template <typename Real>
std::vector<Real> halfCosineStationsNear1(std::size_t count) {
  const double pi = piOf<Real>();
  const Real step = static_cast<Real>(pi / ((static_cast<double>(count) - 1.0) * 2.0));
  // The angle falls from PI / 2 to 0: 5 stations give about 0, 0.383, 0.707, 0.924 and 1.
  return tabulate<Real>(count, [&](double i) { return std::cos(pi / 2.0 - i * step); });
}

template <typename Real>
std::vector<Real> fullCosineStations(std::size_t count) {
  const double pi = piOf<Real>();
  const Real step = static_cast<Real>(pi / (static_cast<double>(count) - 1.0));
  return tabulate<Real>(count, [&](double i) { return 0.5 - std::cos(i * step) * 0.5; });
}

// The template bodies stand in this source file, so other files can link only to the number types
// instantiated here.
template std::vector<float> equalStations(std::size_t);
template std::vector<double> equalStations(std::size_t);
template std::vector<float> halfCosineStationsNear0(std::size_t);
template std::vector<double> halfCosineStationsNear0(std::size_t);
template std::vector<float> halfCosineStationsNear1(std::size_t);
template std::vector<double> halfCosineStationsNear1(std::size_t);
template std::vector<float> fullCosineStations(std::size_t);
template std::vector<double> fullCosineStations(std::size_t);

std::vector<float> computationalStations(std::size_t count) {
  const float c = static_cast<float>(count);
  // Divided by the count itself, since 0 is left out: 4 stations give about 0.146, 0.5, 0.854 and
  // 1.
  const float step = toFloat(static_cast<double>(kPi) / c);
  std::vector<float> stations;
  stations.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    stations.push_back(toFloat(0.5 - std::cos(step * static_cast<double>(i + 1)) * 0.5));
  }
  return stations;
}

}  // namespace kestrel
