// Time of each format writer on the finished 2412 section of 160 points per surface: the
// file's text alone ("text"), and the text written to a file in a scratch folder as at the end
// of a run ("commit": a new file, or an existing one replaced, synced and renamed into place).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_support.h"
#include "catalogue/formats.h"
#include "files/output_file.h"

namespace kestrel {
namespace {

using bench::finished2412;
using bench::ScratchFolder;

constexpr int kPointsPerSurface = 160;

/// How each pass ends.
enum class FileEnd { TextOnly, Commit };

void writer(benchmark::State& state, const char* format, const std::string& fileName,
            FileEnd end) {
  const ScratchFolder folder;
  const std::string path = folder.path() + "/" + fileName;
  const FinishedSection section = finished2412(kPointsPerSurface);
  const FormatRow& row = *formatByName(format);
  const FormatOptions options;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = row.writer(section, options);
    bytes = text.size();
    if (end == FileEnd::Commit) {
      const std::string reason = writeOutputFile(path, text);
      if (!reason.empty()) {
        state.SkipWithError(("cannot write " + path + ": " + reason).c_str());
        break;
      }
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

BENCHMARK_CAPTURE(writer, led/text, "led", "wing.led", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, led/commit, "led", "wing.led", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, ises/text, "ises", "wing.ises", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, ises/commit, "ises", "wing.ises", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, eppler/text, "eppler", "wing.epp", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, eppler/commit, "eppler", "wing.epp", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, wibco/text, "wibco", "wing.wib", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, wibco/commit, "wibco", "wing.wib", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, loftsman/text, "loftsman", "wing.sd", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, loftsman/commit, "loftsman", "wing.sd", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, vsaero/text, "vsaero", "wing.vsa", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, vsaero/commit, "vsaero", "wing.vsa", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, autocad/text, "scr", "wing.scr", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, autocad/commit, "scr", "wing.scr", FileEnd::Commit);
BENCHMARK_CAPTURE(writer, gmsh/text, "geo", "wing.geo", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, openvsp/text, "af", "wing.af", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, dxf/text, "dxf", "wing.dxf", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, csv/text, "csv", "wing.csv", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, lednicer/text, "lednicer", "wing.lednicer.dat", FileEnd::TextOnly);
BENCHMARK_CAPTURE(writer, properties/text, "json", "wing.json", FileEnd::TextOnly);

}  // namespace
}  // namespace kestrel
