// Reading the answers: a session's worth of short lines and one answer beyond the line limit,
// from a regular file through the reader every console shares.
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

#include "bench_support.h"
#include "console/input_reader.h"
#include "core/limits.h"

namespace kestrel::bench {
namespace {

void answers(benchmark::State& state, const std::string& text) {
  const ScratchFolder folder;
  const std::string path = folder.path() + "/answers";
  std::ofstream(path, std::ios::binary) << text;
  std::size_t lines = 0;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    InputReader in(fd);
    bool tooLong = false;
    lines = 0;
    while (in.readLine(kMaxAnswerLength, tooLong)) ++lines;
    ::close(fd);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void shortAnswers(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "0.25\r\n";
  answers(state, text);
}
BENCHMARK(shortAnswers);

void answerBeyondTheLimit(benchmark::State& state) {
  answers(state, std::string(kMaxAnswerLength * 4, '9') + "\n");
}
BENCHMARK(answerBeyondTheLimit);

}  // namespace
}  // namespace kestrel::bench
