#pragma once
// What the benchmark programs share: a console that shows nothing, workspaces ready for a
// stage, a scratch folder, and a check that a stage takes exactly the answers it is given.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/scripted_console.h"
#include "driver/dialogue.h"
#include "driver/workspace.h"
#include "sections/four_digit.h"
#include "stations/distributions.h"
#include "surfaces/redistribution.h"
#include "surfaces/surface_construction.h"

namespace kestrel::bench {

/// A console that shows nothing and has no answers, so only the stage itself is timed.
class SilentConsole : public Console {
 public:
  void write(std::string_view) override {}
  void newLine() override {}
  void locate(int, int) override {}
  void setColours(Colour, Colour) override {}
  void setWindow(int, int) override {}
  void clearWindow() override {}
  void hideKeyLine() override {}
  std::optional<std::string> readLine(bool&) override { return std::nullopt; }
  void showPicture(const Framebuffer&) override {}
};

/// A workspace at its start values with `points` full-cosine output stations and the
/// computational stations: what the dialogue holds when it calls a generator.
inline Workspace stationsReady(int points) {
  Workspace w;
  startUp(w);
  allocateWorkspace(w);
  w.stationSpacing = 4.0f;
  w.pointCount = static_cast<float>(points);
  distributeStations(w);
  computeComputationalStations(w);
  return w;
}

/// The finished 2412 section at `points` full-cosine stations per surface (at most the default
/// airfoil point limit), redistributed and titled: what the dialogue holds when it calls a writer.
inline Workspace finished2412(int points) {
  Workspace w = stationsReady(points);
  ScriptedConsole digits({"2", "4", "12"});
  generateFourDigit(w, digits);
  buildSurfaces(w);
  SilentConsole silent;
  redistributePoints(w, silent);
  w.sectionTitle = buildSectionTitle(w.designation);
  return w;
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
