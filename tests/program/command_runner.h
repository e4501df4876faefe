#pragma once
// Runs the real kestrel binary with command-line arguments, in a folder of the test's choosing.

#include <string>
#include <vector>

#include "program_runner.h"

namespace kestrel::testing {

/// Runs build/kestrel with the arguments in `folder`, standard input empty, bounded in time as
/// runProgram is; standard output and standard error come back as text.
ProgramRun runCommand(const std::vector<std::string>& arguments, const std::string& folder);

/// Writes a file of the given text (a station file, a list of answers).
void writeTextFile(const std::string& path, const std::string& text);

}  // namespace kestrel::testing
