// A sweep of 1,000 sections written by the real binary: one process given all 1,000
// designations, against 1,000 processes of one designation each (the way a script drove the
// dialogue before). Both time whole processes, so wall-clock time is what counts.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace kestrel {
namespace {

using bench::ScratchFolder;

constexpr int kSections = 1000;

/// 1,000 different 4-digit designations: every camber digit with every position (a cambered
/// line needs a position above 0) and thicknesses from 6 % on.
std::vector<std::string> sweepDesignations() {
  std::vector<std::string> designations;
  for (int thickness = 6; designations.size() < kSections; ++thickness) {
    for (int camber = 0; camber <= 9 && designations.size() < kSections; ++camber) {
      for (int position = camber == 0 ? 0 : 1; position <= 9 && designations.size() < kSections;
           ++position) {
        designations.push_back(std::to_string(camber) + std::to_string(position) +
                               (thickness < 10 ? "0" : "") + std::to_string(thickness));
      }
    }
  }
  return designations;
}

/// Runs the binary with the arguments and waits for it; true when it exits with status 0. The
/// child runs on the CPUs this thread may use.
bool runBinary(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(KESTREL_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, KESTREL_BINARY, nullptr, nullptr, argv.data(), environ) != 0)
    return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// A folder of its own for each pass: replacing a file costs a sync to disk that writing a
/// new one does not, and a sweep usually writes new files.
std::string passFolder(const ScratchFolder& folder, std::int64_t pass) {
  return folder.path() + "/pass" + std::to_string(pass) + "/";
}

void BM_SweepInOneProcess(benchmark::State& state) {
  ScratchFolder folder;
  const std::vector<std::string> designations = sweepDesignations();
  std::int64_t pass = 0;
  for (auto _ : state) {
    std::vector<std::string> arguments = {"-q", "-f", "ises", "-o", passFolder(folder, ++pass)};
    arguments.insert(arguments.end(), designations.begin(), designations.end());
    if (!runBinary(arguments)) state.SkipWithError("the sweep did not complete");
  }
  state.counters["sections"] =
      benchmark::Counter(kSections, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SweepInOneProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// The same sweep on two CPUs (as taskset -c 0,1 runs it; the first two this process may use),
/// where the writing thread computes beside a single worker.
void BM_SweepInOneProcessOnTwoCpus(benchmark::State& state) {
  cpu_set_t all, two;
  CPU_ZERO(&two);
  if (::sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) < 2) {
    state.SkipWithError("fewer than two CPUs to run on");
    return;
  }
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  }
  ::sched_setaffinity(0, sizeof two, &two);
  BM_SweepInOneProcess(state);
  ::sched_setaffinity(0, sizeof all, &all);
}
BENCHMARK(BM_SweepInOneProcessOnTwoCpus)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_SweepOneProcessEach(benchmark::State& state) {
  ScratchFolder folder;
  const std::vector<std::string> designations = sweepDesignations();
  std::int64_t pass = 0;
  for (auto _ : state) {
    const std::string output = passFolder(folder, ++pass);
    for (const std::string& designation : designations) {
      if (!runBinary({"-q", "-f", "ises", "-o", output, designation})) {
        state.SkipWithError("a run did not complete");
        break;
      }
    }
  }
  state.counters["sections"] =
      benchmark::Counter(kSections, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SweepOneProcessEach)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace kestrel
