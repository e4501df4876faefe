// A wing of 50 stations at 200 points per surface, tapered, twisted, swept and with dihedral,
// from 2412 at the root to 0012 at the tip: the sections made by the engine, the solid lofted
// (ruled and smooth) and checked, and the loft written as STEP and as STL.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "cad/cad_shapes.h"
#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "engine/engine.h"

namespace kestrel {
namespace {

constexpr int kStations = 50;
constexpr std::size_t kPoints = 200;

std::vector<SpanSection> wingSections() {
  std::vector<SpanSection> sections;
  for (int i = 0; i < kStations; ++i) {
    const float t = static_cast<float>(i) / (kStations - 1);
    const std::optional<ParsedDesignation> parsed = parseDesignation(t < 0.5f ? "2412" : "0012");
    SectionRequest request;
    request.family = parsed->family;
    request.digits = parsed->digits;
    request.stations.count = kPoints;
    request.placement = {1.0f - 0.4f * t, -2.0f * t, 0.25f, 0.3f * t, 0.2f * t};
    request.format = formatByName("json");
    request.writeText = false;
    EngineResult result = runEngine(request);
    sections.push_back({std::move(result.section.surfaces), 5.0f * t, 1.0f - 0.4f * t,
                        "station " + std::to_string(i + 1)});
  }
  return sections;
}

void wing(benchmark::State& state, CadFormat format, LoftKind loft) {
  const std::vector<SpanSection> sections = wingSections();
  const bench::ScratchFolder folder;
  const std::string path = folder.path() + "/wing";
  CadOptions options;
  options.loft = loft;
  for (auto _ : state) {
    const std::string problem = writeWingCad(sections, format, options, path);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
  }
  state.SetLabel(std::to_string(kStations) + " stations, " + std::to_string(kPoints) +
                 " points per surface");
}

void ruledStep(benchmark::State& state) {
  wing(state, CadFormat::Step, LoftKind::Ruled);
}
void smoothStep(benchmark::State& state) {
  wing(state, CadFormat::Step, LoftKind::Smooth);
}
void ruledStl(benchmark::State& state) {
  wing(state, CadFormat::Stl, LoftKind::Ruled);
}

BENCHMARK(ruledStep)->Name("cad/wing_ruled_step")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(smoothStep)->Name("cad/wing_smooth_step")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ruledStl)->Name("cad/wing_ruled_stl")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kestrel
