// Reading and repanelling a coordinate file of 1,000,000 points per surface against building a
// section of the same size: the file's text parsed, checked and put in its chord frame, then
// refitted at as many stations; the built 2412 computed and refitted there.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "catalogue/formats.h"
#include "engine/engine.h"
#include "sections/coordinate_text.h"
#include "surfaces/file_section.h"
#include "writers/selig_writer.h"

namespace kestrel {
namespace {

SectionRequest request2412(std::size_t points) {
  SectionRequest request;
  request.digits.digitM = 2.0f;
  request.digits.digitP = 4.0f;
  request.digits.digitsTC = 12.0f;
  request.frame = Frame::Chord;
  request.stations.count = points;
  // Equal stations: seven decimals tell a million of them apart, which the cosine spacing's
  // points crowded at the ends are not.
  request.stations.spacing = 1.0f;
  // The Selig file holds any count; its check is what a run checks.
  request.format = formatByName("selig");
  request.writeText = false;
  return request;
}

/// The Selig file of the 2412 in the chord frame at `points` stations.
const std::string& seligText(std::size_t points) {
  static const std::string text = writeSelig(runEngine(request2412(points)).section, {});
  return text;
}

void buildSection(benchmark::State& state) {
  const auto points = static_cast<std::size_t>(state.range(0));
  const SectionRequest request = request2412(points);
  for (auto _ : state) {
    EngineResult result = runEngine(request);
    benchmark::DoNotOptimize(result.section.surfaces.upperY.data());
  }
}

void readAndRepanelFile(benchmark::State& state) {
  const auto points = static_cast<std::size_t>(state.range(0));
  const std::string& text = seligText(points);
  SectionRequest request = request2412(points);
  request.repanel = true;
  for (auto _ : state) {
    CoordinateReading reading = parseCoordinateText(text);
    if (!reading.points) {
      state.SkipWithError(reading.error.c_str());
      break;
    }
    FileSectionReading prepared = prepareFileSection(std::move(*reading.points));
    if (!prepared.error.empty()) {
      state.SkipWithError(prepared.error.c_str());
      break;
    }
    request.fileSection = std::make_shared<const FileSection>(std::move(prepared.section));
    EngineResult result = runEngine(request);
    benchmark::DoNotOptimize(result.section.surfaces.upperY.data());
  }
}

/// The parts of the reading alone: the text into points, then the checks and the chord frame.
void parseFile(benchmark::State& state) {
  const std::string& text = seligText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    CoordinateReading reading = parseCoordinateText(text);
    if (!reading.points) {
      state.SkipWithError(reading.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(reading.points->x.data());
  }
}

void prepareFile(benchmark::State& state) {
  const std::string& text = seligText(static_cast<std::size_t>(state.range(0)));
  const CoordinatePoints points = *parseCoordinateText(text).points;
  for (auto _ : state) {
    FileSectionReading prepared = prepareFileSection(points);
    benchmark::DoNotOptimize(prepared.section.outline.x.data());
  }
}

/// The refit alone, of the section read once: the spline the program fits through every point
/// of the file, where the built section's runs through its computational points only.
void repanelReadSection(benchmark::State& state) {
  const auto points = static_cast<std::size_t>(state.range(0));
  SectionRequest request = request2412(points);
  request.repanel = true;
  request.fileSection = std::make_shared<const FileSection>(
      prepareFileSection(*parseCoordinateText(seligText(points)).points).section);
  for (auto _ : state) {
    EngineResult result = runEngine(request);
    benchmark::DoNotOptimize(result.section.surfaces.upperY.data());
  }
}

constexpr int kPoints = 1000000;
BENCHMARK(buildSection)->Arg(kPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(readAndRepanelFile)->Arg(kPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(parseFile)->Arg(kPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(prepareFile)->Arg(kPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(repanelReadSection)->Arg(kPoints)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrel
