#pragma once
// One command-line run: every argument checked, every section computed, then every file
// written, so that a bad argument leaves nothing behind.

#include <ostream>
#include <string>
#include <vector>

namespace kestrel {

/// Exit statuses of a command-line run.
constexpr int kEveryFileWritten = 0;
constexpr int kFileNotWritten = 1;
constexpr int kUsageError = 2;

/// Runs the arguments after the program name; `out` takes --help, --version and files written
/// to "-", `err` the messages. Returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace kestrel
