// The whole dialogue fed random answer lines: it ends (by completing or by running out of
// answers) without crashing, and never writes outside the scratch folder. The limits may be
// changed and the dialogue restarted, as a user may do, within bounds that keep every input
// fast.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "console/scripted_console.h"
#include "core/number_text.h"
#include "dialogue/dialogue.h"

namespace {

/// Largest limit a fuzzed answer may set, so that no single input takes long.
constexpr float kLargestFuzzedLimit = 2000.0f;

/// Replays the fuzzer's lines, except that file names are kept inside the scratch folder and
/// new limits stay small.
class FuzzConsole : public kestrel::ScriptedConsole {
 public:
  explicit FuzzConsole(std::vector<std::string> answers)
      : ScriptedConsole(std::move(answers)) {}
  void write(std::string_view text) override {
    lastText_ = std::string(text);
    ScriptedConsole::write(text);
  }
  std::optional<std::string> readLine(bool& tooLong) override {
    std::optional<std::string> line = ScriptedConsole::readLine(tooLong);
    if (!line) return line;
    if (asked("Filename") || asked("Name Of File") || asked(".SCR")) {
      const bool station = asked("Name Of File");
      return std::string(station ? "stations-" : "out-") + std::to_string(line->size() % 3);
    }
    if (asked("Enter New")) {
      const std::optional<float> value = kestrel::parseNumberAnswer(*line);
      if (value && *value > kLargestFuzzedLimit) return std::to_string(2 + line->size() % 50);
    }
    return line;
  }

 private:
  bool asked(const char* needle) const { return lastText_.find(needle) != std::string::npos; }
  std::string lastText_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/kestrel-fuzz-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
  if (FILE* f = std::fopen("stations-0", "w")) {
    std::fputs("0 0.1 0.5 1\n", f);
    std::fclose(f);
  }
  if (FILE* f = std::fopen("stations-1", "w")) {
    for (int i = 0; i <= 1000; ++i) std::fprintf(f, "%g\n", i / 1000.0);
    std::fclose(f);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> answers;
  std::string line;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      answers.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(data[i]);
    }
  }
  if (answers.size() > 2000) return 0;
  FuzzConsole console(std::move(answers));
  try {
    kestrel::runDialogue(console);
  } catch (const kestrel::EndOfInput&) {
  }
  return 0;
}
