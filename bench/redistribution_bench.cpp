// Time of one point redistribution for symmetrical sections of 100 to 5000 points per surface.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sections/four_digit.h"
#include "stations/distributions.h"
#include "surfaces/redistribution.h"
#include "surfaces/surface_construction.h"

namespace kestrel {
namespace {

void redistribution(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  // The 0012 section at n full-cosine stations, surfaces built.
  const std::vector<float> stations = fullCosineStations(n);
  DesignationDigits digits;
  digits.digitsTC = 12.0f;
  const Surfaces built = buildSurfaces(fourDigitLaws(digits, stations));
  RedistributionProgress quiet;
  for (auto _ : state) {
    Redistributed refitted = redistributePoints(built, stations, quiet);
    benchmark::DoNotOptimize(refitted.surfaces.upperY.data());
  }
  state.SetComplexityN(static_cast<std::int64_t>(n));
}

BENCHMARK(redistribution)->Arg(100)->Arg(200)->Arg(1000)->Arg(5000)->Complexity();

}  // namespace
}  // namespace kestrel
