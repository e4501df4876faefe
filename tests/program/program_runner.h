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

/// Runs build/kestrel in `folder` with each answer as one input line (no line after the last
/// one unless `finalNewline`), and waits for it to end.
ProgramRun runProgram(const std::vector<std::string>& answers, const std::string& folder,
                      bool finalNewline = true);

/// The whole contents of a file ("" when it does not exist).
std::string readFile(const std::string& path);

bool fileExists(const std::string& path);

/// Splits a text into lines at "\r\n" (the output files' line end).
std::vector<std::string> splitCrLfLines(const std::string& text);

}  // namespace kestrel::testing
