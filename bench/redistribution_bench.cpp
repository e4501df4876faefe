// Time of one point redistribution for symmetrical sections of 100 to 5000 points per surface.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "driver/dialogue.h"
#include "sections/four_digit.h"
#include "stations/distributions.h"
#include "surfaces/redistribution.h"
#include "surfaces/surface_construction.h"

namespace kestrel {
namespace {

using bench::SilentConsole;

/// The 0012 section at n full-cosine stations, surfaces built, limits raised to hold it.
Workspace symmetricSection(int n) {
  Workspace w;
  startUp(w);
  w.limits.airfoilPointLimit = static_cast<float>(n);
  allocateWorkspace(w);
  w.stationSpacing = 4.0f;
  w.pointCount = static_cast<float>(n);
  distributeStations(w);
  useInputStations(w);
  for (int i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    w.thickness[at] = fourDigitThickness(w.stations[at], 0.12f);
  }
  buildSurfaces(w);
  return w;
}

void redistribution(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Workspace w = symmetricSection(n);
  const Workspace built = w;
  SilentConsole console;
  // One run first, so the work arrays have grown to what this count needs.
  redistributePoints(w, console);
  for (auto _ : state) {
    // The redistribution replaces the surfaces; restore the built ones (a linear copy).
    w.upperX = built.upperX;
    w.upperY = built.upperY;
    w.lowerX = built.lowerX;
    w.lowerY = built.lowerY;
    redistributePoints(w, console);
    benchmark::DoNotOptimize(w.upperY.data());
  }
  state.SetComplexityN(n);
}

BENCHMARK(redistribution)->Arg(100)->Arg(200)->Arg(1000)->Arg(5000)->Complexity();

}  // namespace
}  // namespace kestrel
