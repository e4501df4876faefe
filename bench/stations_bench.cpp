// Time of the station stages: the four distributions, the computational stations, and the
// stations read from a file or typed in.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "console/scripted_console.h"
#include "core/number_format.h"
#include "dialogue/spacing_table.h"
#include "stations/distributions.h"

namespace kestrel {
namespace {

using bench::answersFit;
using bench::ScratchFolder;

/// Arguments: the spacing (1 equal, 2 and 3 half cosine, 4 full cosine) and the point count.
void stationDistribution(benchmark::State& state) {
  const SpacingRow& row = *spacingForNumber(static_cast<float>(state.range(0)));
  const auto count = static_cast<std::size_t>(state.range(1));
  for (auto _ : state) {
    const std::vector<float> stations = row.distribution(count);
    benchmark::DoNotOptimize(stations.data());
  }
}
BENCHMARK(stationDistribution)
    ->ArgNames({"spacing", "points"})
    ->ArgsProduct({{1, 2, 3, 4}, {160, 400}});

void computationalStations(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<float> stations = kestrel::computationalStations(100);
    benchmark::DoNotOptimize(stations.data());
  }
}
BENCHMARK(computationalStations);

/// The text of `count` full-cosine stations, one plain number to a line.
std::string stationText(int count) {
  std::string text;
  for (float x : fullCosineStations(static_cast<std::size_t>(count))) text += plainNumber(x) + "\n";
  return text;
}

/// Runs the questions of spacing row `spacing` with a fresh console holding the answers.
void stationQuestions(benchmark::State& state, float spacing,
                      const std::vector<std::string>& answers) {
  const SpacingDialogueRow& row = *spacingDialogueRowFor(spacing);
  const auto ask = [&](Console& c) { return row.askStations(c, row.spacing, 400.0f); };
  if (!answersFit(state, answers, ask)) return;
  for (auto _ : state) {
    ScriptedConsole console(answers);
    const std::vector<float> stations = ask(console);
    benchmark::DoNotOptimize(stations.data());
  }
}

/// The file-name question and the reading of a station file of state.range(0) values, as the
/// dialogue runs them for spacing 5.
void stationFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ScratchFolder folder;
  const std::string name = folder.path() + "/stations.txt";
  std::ofstream(name) << stationText(count);
  stationQuestions(state, 5.0f, {name});
}
BENCHMARK(stationFile)->Arg(160)->Arg(400);

/// Manual entry of state.range(0) stations: the count, then every station typed in.
void manualStations(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> answers = {std::to_string(count)};
  for (float x : fullCosineStations(static_cast<std::size_t>(count))) {
    answers.push_back(plainNumber(x));
  }
  stationQuestions(state, 6.0f, answers);
}
BENCHMARK(manualStations)->Arg(11)->Arg(160);

}  // namespace
}  // namespace kestrel
