// Without arguments: chooses the console for this terminal (or pipe) and runs the dialogue.
// With arguments: the command line, which asks nothing.
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/run.h"
#include "console/input_reader.h"
#include "console/interrupt.h"
#include "console/output_writer.h"
#include "console/terminal.h"
#include "console/terminal_console.h"
#include "console/terminal_size.h"
#include "console/transcript_console.h"
#include "dialogue/dialogue.h"

namespace {

/// Ends the program once everything it wrote is flushed, skipping the teardown of what the
/// system takes back anyway (static objects, the heap): a tenth of a short run. Every file was
/// closed by the time this is called, and the screen put back by its console.
[[noreturn]] void endProgram(int status) {
  kestrel::standardOutput().flush();
  // The only C stream the program writes is stderr, which is unbuffered, so there is nothing
  // else to flush: std::fflush(nullptr) would only walk the stream list (code and a page of
  // the C library's data that a run otherwise never touches). Should the program ever write
  // through a buffered C stream, flush that stream here.
  std::_Exit(status);
}

/// The dialogue; its exit status.
int runDialogueHere();

}  // namespace

int main(int argc, char** argv) {
  // Large work arrays come and go one after another; a fixed threshold keeps each of them
  // mapped on its own and handed back when freed, where the allocator would otherwise raise
  // the threshold and keep the freed room, so that a million points would peak a third higher.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  using namespace kestrel;
  // The handlers that restore a terminal are installed with the terminal's screen; the output
  // file is written with the signals held back, so that no signal can leave a part of it.
  ignoreFileSizeSignal();
  if (argc > 1) {
    endProgram(runCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
  }
  endProgram(runDialogueHere());
}

namespace {

int runDialogueHere() {
  using namespace kestrel;
  const TerminalSize size = terminalSize();
  const bool inputIsTerminal = isTerminal(STDIN_FILENO);
  const bool outputIsTerminal = isTerminal(STDOUT_FILENO);
  const Backend backend =
      chooseBackend(inputIsTerminal, outputIsTerminal, std::getenv("TERM"), size.rows, size.columns);
  if (backend == Backend::PlainTerminal && inputIsTerminal && outputIsTerminal &&
      (size.rows < kScreenRows || size.columns < kScreenColumns)) {
    std::fprintf(stderr,
                 "kestrel: this terminal is %d x %d; the screen layout needs 80 x 25, so the "
                 "dialogue runs as plain text.\n",
                 size.columns, size.rows);
  }

  std::string failure;
  try {
    std::unique_ptr<Console> console;
    if (backend == Backend::Terminal) {
      console = std::make_unique<TerminalConsole>(coloursWanted(std::getenv("NO_COLOR")));
    } else {
      console = std::make_unique<TranscriptConsole>(standardInput(), standardOutput(),
                                                    backend == Backend::Transcript);
    }
    failure = runDialogue(*console).failure;
  } catch (const EndOfInput&) {
    standardOutput().flush();
    std::fprintf(stderr, "kestrel: the input ended before the dialogue was complete; no file "
                         "was written.\n");
    return 1;
  } catch (const InputFailure& failed) {
    standardOutput().flush();
    std::fprintf(stderr, "kestrel: cannot read the answers: %s; no file was written.\n",
                 failed.reason.c_str());
    return 1;
  }
  standardOutput().flush();
  if (!failure.empty()) {
    std::fprintf(stderr, "kestrel: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
