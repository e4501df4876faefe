#pragma once
// What the benchmark programs share: stations and a finished section ready for a stage, a
// scratch folder, and a check that a stage takes exactly the answers it is given.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/scripted_console.h"
#include "engine/engine.h"
#include "engine/stages.h"
#include "stations/distributions.h"
#include "writers/finished_section.h"

namespace kestrel::bench {

/// The stations a run of `points` full-cosine output stations holds when it calls a family's
/// law: those and the 100 computational stations.
inline StationSet stationsReady(int points) {
  return withComputationalStations(fullCosineStations(static_cast<std::size_t>(points)), 100);
}

/// The finished 2412 section at `points` full-cosine stations per surface, redistributed and
/// titled: what the dialogue holds when it calls a writer.
inline FinishedSection finished2412(int points) {
  SectionRequest request;
  request.digits.digitM = 2.0f;
  request.digits.digitP = 4.0f;
  request.digits.digitsTC = 12.0f;
  request.stations.count = static_cast<std::size_t>(points);
  return runEngine(request).section;
}

/// A new folder under the system's temporary folder, removed with its contents at the end of
/// its scope; path() is "" when it could not be made.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestrel-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Runs `stage(console)` once with a scripted console holding `answers`. When the stage runs
/// out of answers or leaves some unused, the benchmark is skipped with the reason and the
/// result is false, so a case whose answers no longer fit its dialogue cannot time the wrong
/// path.
template <class Stage>
bool answersFit(benchmark::State& state, const std::vector<std::string>& answers, Stage&& stage) {
  ScriptedConsole console(answers);
  try {
    std::forward<Stage>(stage)(console);
  } catch (const EndOfInput&) {
    state.SkipWithError("the stage asks more questions than the case has answers");
    return false;
  }
  if (console.answersLeft() != 0) {
    state.SkipWithError("the stage leaves some of the case's answers unused");
    return false;
  }
  return true;
}

}  // namespace kestrel::bench
