// Time of each format writer on the finished 2412 section of 160 points per surface: its
// questions answered by a scripted console, the file opened in a scratch folder, then either
// committed (written, synced and renamed into place, as at the end of a run) or discarded (the
// writer's own work and the temporary file alone).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench_support.h"
#include "console/scripted_console.h"
#include "writers/autocad_writer.h"
#include "writers/eppler_writer.h"
#include "writers/ises_writer.h"
#include "writers/led_writer.h"
#include "writers/loftsman_writer.h"
#include "files/output_file.h"
#include "writers/vsaero_writer.h"
#include "writers/wibco_writer.h"
#include "writers/writer.h"

namespace kestrel {
namespace {

using bench::answersFit;
using bench::finished2412;
using bench::ScratchFolder;

constexpr int kPointsPerSurface = 160;

/// How each pass ends with the file.
enum class FileEnd { Commit, Discard };

/// Mach number 0.5, two angles of attack, the printout and transition cards with one Reynolds
/// number, no Cp plot, a CD-CL plot and one flap case: every card of the deck.
const std::vector<std::string> kEpplerAnswers = {"0.5", "2", "0", "4", "", "", "", "y", "", "",
                                                 "1000000", "", "", "y", "0.75", "0", "10"};

/// Opens `path`, runs the writer with a fresh console holding `answers`; false with the reason
/// when the file cannot be opened.
bool writeOnce(Workspace& w, FormatWriter write, const std::vector<std::string>& answers,
               const std::string& path, OutputFile& file, std::string& reason) {
  if (!file.open(path, reason)) return false;
  ScriptedConsole console(answers);
  write(w, console, file);
  return true;
}

void writer(benchmark::State& state, FormatWriter write, const std::string& fileName,
            const std::vector<std::string>& answers, FileEnd end) {
  const ScratchFolder folder;
  const std::string path = folder.path() + "/" + fileName;
  Workspace w = finished2412(kPointsPerSurface);
  if (!answersFit(state, answers, [&](Console& console) {
        OutputFile file;
        std::string reason;
        if (file.open(path, reason)) write(w, console, file);
      })) {
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    OutputFile file;
    std::string reason;
    if (!writeOnce(w, write, answers, path, file, reason)) {
      state.SkipWithError(("cannot open " + path + ": " + reason).c_str());
      break;
    }
    bytes = file.contents().size();
    if (end == FileEnd::Discard) {
      file.discard();
    } else if (!file.commit(reason)) {
      state.SkipWithError(("cannot write " + path + ": " + reason).c_str());
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

BENCHMARK_CAPTURE(writer, led/discard, writeLed, "wing.led", {}, FileEnd::Discard);
BENCHMARK_CAPTURE(writer, led/commit, writeLed, "wing.led", {}, FileEnd::Commit);
BENCHMARK_CAPTURE(writer, ises/discard, writeIses, "wing.ises", {"", "", ""}, FileEnd::Discard);
BENCHMARK_CAPTURE(writer, ises/commit, writeIses, "wing.ises", {"", "", ""}, FileEnd::Commit);
BENCHMARK_CAPTURE(writer, eppler/discard, writeEppler, "wing.epp", kEpplerAnswers,
                  FileEnd::Discard);
BENCHMARK_CAPTURE(writer, eppler/commit, writeEppler, "wing.epp", kEpplerAnswers,
                  FileEnd::Commit);
BENCHMARK_CAPTURE(writer, wibco/discard, writeWibco, "wing.wib", {}, FileEnd::Discard);
BENCHMARK_CAPTURE(writer, wibco/commit, writeWibco, "wing.wib", {}, FileEnd::Commit);
BENCHMARK_CAPTURE(writer, loftsman/discard, writeLoftsman, "wing.sd", {}, FileEnd::Discard);
BENCHMARK_CAPTURE(writer, loftsman/commit, writeLoftsman, "wing.sd", {}, FileEnd::Commit);
BENCHMARK_CAPTURE(writer, vsaero/discard, writeVsaero, "wing.vsa", {}, FileEnd::Discard);
BENCHMARK_CAPTURE(writer, vsaero/commit, writeVsaero, "wing.vsa", {}, FileEnd::Commit);
BENCHMARK_CAPTURE(writer, autocad/discard, writeAutocadScript, "wing.scr", {}, FileEnd::Discard);
BENCHMARK_CAPTURE(writer, autocad/commit, writeAutocadScript, "wing.scr", {}, FileEnd::Commit);

}  // namespace
}  // namespace kestrel
