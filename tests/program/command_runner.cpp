/*
 * Quotes each argument and joins them into one command tail for runBinary, and writes the input
 * files that tests need.
 */
#include "command_runner.h"

#include <fstream>

namespace kestrel::testing {

ProgramRun runCommand(const std::vector<std::string>& arguments, const std::string& folder,
                      const std::string& standardOutput) {
  std::string tail;
  for (const std::string& argument : arguments) tail += " " + shellQuoted(argument);
  // Left unquoted so that the shell takes it as a redirection.
  return runBinary(folder, "", tail + " < /dev/null",
                   standardOutput.empty() ? ".stdout" : standardOutput);
}

void writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace kestrel::testing
