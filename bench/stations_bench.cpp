// Time of the station stages: the four distributions, the computational stations, and the
// stations read from a file or typed in.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "console/scripted_console.h"
#include "stations/distributions.h"
#include "stations/station_input.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

using bench::answersFit;
using bench::ScratchFolder;
using bench::stationsReady;

/// Arguments: the spacing (1 equal, 2 and 3 half cosine, 4 full cosine) and the point count.
void stationDistribution(benchmark::State& state) {
  Workspace w = stationsReady(2);
  w.stationSpacing = static_cast<float>(state.range(0));
  w.pointCount = static_cast<float>(state.range(1));
  for (auto _ : state) {
    distributeStations(w);
    benchmark::DoNotOptimize(w.inputStations.data());
  }
}
BENCHMARK(stationDistribution)
    ->ArgNames({"spacing", "points"})
    ->ArgsProduct({{1, 2, 3, 4}, {160, 400}});

void computationalStations(benchmark::State& state) {
  Workspace w = stationsReady(2);
  for (auto _ : state) {
    computeComputationalStations(w);
    benchmark::DoNotOptimize(w.stations.data());
  }
}
BENCHMARK(computationalStations);

/// The text of `count` full-cosine stations, one plain number to a line.
std::string stationText(int count) {
  const Workspace w = stationsReady(count);
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += plainNumber(w.inputStations[static_cast<std::size_t>(i)]) + "\n";
  }
  return text;
}

/// The file-name question and the reading of a station file of state.range(0) values, as the
/// dialogue runs them for spacing 5.
void stationFile(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ScratchFolder folder;
  const std::string name = folder.path() + "/stations.txt";
  std::ofstream(name) << stationText(count);
  Workspace w = stationsReady(2);
  if (!answersFit(state, {name}, [&](Console& c) { readStationsFromFile(w, c); })) return;
  for (auto _ : state) {
    ScriptedConsole console({name});
    readStationsFromFile(w, console);
    benchmark::DoNotOptimize(w.inputStations.data());
  }
}
BENCHMARK(stationFile)->Arg(160)->Arg(400);

/// Manual entry of state.range(0) stations: the count, then every station typed in.
void manualStations(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Workspace stations = stationsReady(count);
  std::vector<std::string> answers = {std::to_string(count)};
  for (int i = 1; i <= count; ++i) {
    answers.push_back(plainNumber(stations.inputStations[static_cast<std::size_t>(i)]));
  }
  Workspace w = stationsReady(2);
  if (!answersFit(state, answers, [&](Console& c) { enterStationsManually(w, c); })) return;
  for (auto _ : state) {
    ScriptedConsole console(answers);
    enterStationsManually(w, console);
    benchmark::DoNotOptimize(w.inputStations.data());
  }
}
BENCHMARK(manualStations)->Arg(11)->Arg(160);

}  // namespace
}  // namespace kestrel
