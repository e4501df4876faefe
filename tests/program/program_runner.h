#pragma once
// Runs the real kestrel binary with answers piped in, in a scratch folder of its own.

#include <string>
#include <vector>

namespace kestrel::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output: the transcript
  std::string errors;  // standard error
};

/// A new empty folder under the system's temporary folder.
std::string makeScratchFolder();

/// How long a run may take before it counts as hanging (seconds).
constexpr int kRunTimeLimit = 60;

/// Runs build/kestrel in `folder` with each answer as one input line (no line after the last
/// one unless `finalNewline`), and waits for it to end. A run still going after kRunTimeLimit
/// seconds is killed (exit code 124). `prefix` (a command such as setpriv that runs the
/// binary) goes before it.
ProgramRun runProgram(const std::vector<std::string>& answers, const std::string& folder,
                      bool finalNewline = true, const std::string& prefix = "");

/// Runs build/kestrel in `folder` with its standard input as the shell redirection `input`
/// makes it ("<&-" closes it, "< /" makes it a folder), bounded in time as runProgram is.
ProgramRun runProgramWithInput(const std::string& input, const std::string& folder);

/// The text quoted for the shell.
std::string shellQuoted(const std::string& text);

/// Runs build/kestrel in `folder` as `prefix` (a command that runs it, or "") and the binary
/// followed by `tail` (its arguments and input, written for the shell), bounded in time;
/// standard output goes to `standardOutput` (read back when it is .stdout), standard error is
/// read back too.
ProgramRun runBinary(const std::string& folder, const std::string& prefix,
                     const std::string& tail, const std::string& standardOutput = ".stdout");

/// The whole contents of a file ("" when it does not exist).
std::string readFile(const std::string& path);

bool fileExists(const std::string& path);

struct ToolRun {
  int exitCode = -1;
  std::string output;
};

/// Runs a shell command (another program, a reader of the files) in the folder, bounded in
/// time, its standard output and error together.
ToolRun runTool(const std::string& folder, const std::string& command);

/// Expects admesh to read the STL `file` in `folder` as one closed solid: one part, nothing
/// fixed, reversed, backwards, degenerate or disconnected.
void expectAdmeshReadsAClosedSolid(const std::string& folder, const std::string& file);

/// Whether the shell command `check` succeeds (a program is installed).
bool installed(const std::string& check);

/// Splits a text into lines at "\r\n" (the output files' line end).
std::vector<std::string> splitCrLfLines(const std::string& text);

}  // namespace kestrel::testing
