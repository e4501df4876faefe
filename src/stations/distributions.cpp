#include "stations/distributions.h"

#include <cmath>

#include "core/numbers.h"

namespace kestrel {
namespace {

/// Each station i = 1 .. N from its index (from 0) and the step, stored as a float before the
/// loop uses it.
template <typename Station>
std::vector<float> tabulate(std::size_t count, Station station) {
  std::vector<float> stations;
  stations.reserve(count);
  for (std::size_t i = 0; i < count; ++i) stations.push_back(station(static_cast<double>(i)));
  return stations;
}

}  // namespace

std::vector<float> equalStations(std::size_t count) {
  const float step = toFloat(1.0 / (static_cast<double>(count) - 1.0));
  return tabulate(count, [&](double i) { return toFloat(i * step); });
}

std::vector<float> halfCosineStationsNear0(std::size_t count) {
  const double pi = kPi;
  const float step = toFloat(pi / ((static_cast<double>(count) - 1.0) * 2.0));
  return tabulate(count, [&](double i) { return toFloat(1.0 - std::cos(i * step)); });
}

std::vector<float> halfCosineStationsNear1(std::size_t count) {
  const double pi = kPi;
  const float step = toFloat(pi / ((static_cast<double>(count) - 1.0) * 2.0));
  return tabulate(count, [&](double i) { return toFloat(std::cos(pi / 2.0 - i * step)); });
}

std::vector<float> fullCosineStations(std::size_t count) {
  const double pi = kPi;
  const float step = toFloat(pi / (static_cast<double>(count) - 1.0));
  return tabulate(count, [&](double i) { return toFloat(0.5 - std::cos(i * step) * 0.5); });
}

std::vector<float> computationalStations(std::size_t count) {
  const float c = static_cast<float>(count);
  const float step = toFloat(static_cast<double>(kPi) / c);
  std::vector<float> stations;
  stations.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    stations.push_back(toFloat(0.5 - std::cos(step * static_cast<double>(i + 1)) * 0.5));
  }
  return stations;
}

}  // namespace kestrel
