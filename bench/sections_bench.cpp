// Time of each family's designation questions and law, at the stations it uses in a run of
// 160 output points (the 100 computational stations; the 26 database stations of the 6- and
// 6A-series; the 160 output stations of the biconvex section).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "console/scripted_console.h"
#include "dialogue/family_table.h"

namespace kestrel {

namespace {

using bench::answersFit;
using bench::stationsReady;

/// The output stations of the whole-session comparison.
constexpr int kOutputPoints = 160;

/// One pass of the family's questions (a fresh scripted console holding the designation
/// answers) and its law per iteration.
void generator(benchmark::State& state, float family, const std::vector<std::string>& answers) {
  const StationSet stations = stationsReady(kOutputPoints);
  const FamilyRow& row = *familyForNumber(family);
  const auto askDigits = familyDialogueRowOf(row).askDigits;
  if (!answersFit(state, answers, [&](Console& c) { askDigits(c); })) return;
  std::string designation;
  for (auto _ : state) {
    ScriptedConsole console(answers);
    const DesignationDigits digits = askDigits(console);
    const SectionLaws laws = row.law(digits, lawStationsOf(row, digits, stations, Frame::Chord));
    benchmark::DoNotOptimize(laws.thickness.data());
    benchmark::DoNotOptimize(laws.camber.data());
    designation = row.designation(digits);
  }
  state.SetLabel(designation);
}

BENCHMARK_CAPTURE(generator, fourDigit, 1.0f, {"2", "4", "12"});
BENCHMARK_CAPTURE(generator, fiveDigit, 2.0f, {"2", "3", "0", "12"});
BENCHMARK_CAPTURE(generator, modifiedFourDigit, 3.0f, {"2", "4", "12", "6", "3"});
BENCHMARK_CAPTURE(generator, modifiedFiveDigit, 4.0f, {"2", "3", "0", "12", "6", "3"});
BENCHMARK_CAPTURE(generator, series16, 5.0f, {"16", "2", "12"});
BENCHMARK_CAPTURE(generator, biconvex, 8.0f, {"0.1"});
BENCHMARK_CAPTURE(generator, series6, 6.0f, {"6", "5", "2", "12", ""});
BENCHMARK_CAPTURE(generator, series6A, 7.0f, {"6", "4", "2", "10"});

}  // namespace
}  // namespace kestrel
