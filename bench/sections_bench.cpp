// Time of each section generator, designation questions included, at the stations it uses in a
// run of 160 output points (the 100 computational stations; the 26 database stations of the 6-
// and 6A-series; the 160 output stations of the biconvex section), and of the loading of the
// section database that the 6- and 6A-series generators need once per run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "console/scripted_console.h"
#include "driver/family_table.h"
#include "sections/biconvex.h"
#include "sections/five_digit.h"
#include "sections/four_digit.h"
#include "sections/modified_five_digit.h"
#include "sections/modified_four_digit.h"
#include "sections/series16.h"
#include "series6/section_database.h"
#include "series6/series6.h"

namespace kestrel {
namespace {

using bench::answersFit;
using bench::stationsReady;

/// The output stations of the whole-session comparison.
constexpr int kOutputPoints = 160;

/// One generator call per iteration, with a fresh scripted console holding the designation
/// answers. The generators are idempotent on a workspace, so the same one serves every pass.
/// The 6- and 6A-series database is loaded by the first (checking) call and stays loaded, as
/// it does in a run; `sectionDatabaseLoad` times the load itself.
void generator(benchmark::State& state, SectionGenerator generate,
               const std::vector<std::string>& answers) {
  Workspace w = stationsReady(kOutputPoints);
  if (!answersFit(state, answers, [&](Console& c) { generate(w, c); })) return;
  for (auto _ : state) {
    ScriptedConsole console(answers);
    generate(w, console);
    benchmark::DoNotOptimize(w.thickness.data());
    benchmark::DoNotOptimize(w.camber.data());
  }
  state.SetLabel(w.designation);
}

BENCHMARK_CAPTURE(generator, fourDigit, generateFourDigit, {"2", "4", "12"});
BENCHMARK_CAPTURE(generator, fiveDigit, generateFiveDigit, {"2", "3", "0", "12"});
BENCHMARK_CAPTURE(generator, modifiedFourDigit, generateModifiedFourDigit,
                  {"2", "4", "12", "6", "3"});
BENCHMARK_CAPTURE(generator, modifiedFiveDigit, generateModifiedFiveDigit,
                  {"2", "3", "0", "12", "6", "3"});
BENCHMARK_CAPTURE(generator, series16, generateSeries16, {"16", "2", "12"});
BENCHMARK_CAPTURE(generator, biconvex, generateBiconvex, {"0.1"});
BENCHMARK_CAPTURE(generator, series6, generateSeries6, {"6", "5", "2", "12", ""});
BENCHMARK_CAPTURE(generator, series6A, generateSeries6A, {"6", "4", "2", "10"});

void sectionDatabaseLoad(benchmark::State& state) {
  Workspace w = stationsReady(kOutputPoints);
  for (auto _ : state) {
    loadSectionDatabase(w);
    benchmark::DoNotOptimize(w.sectionDatabase.values.data());
  }
}
BENCHMARK(sectionDatabaseLoad);

}  // namespace
}  // namespace kestrel
