#include "command_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace kestrel::testing {
namespace {

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ProgramRun runCommand(const std::vector<std::string>& arguments, const std::string& folder) {
  std::string command = "cd " + shellQuoted(folder) + " && timeout -k 5 " +
                        std::to_string(kRunTimeLimit) + " '" KESTREL_BINARY "'";
  for (const std::string& argument : arguments) command += " " + shellQuoted(argument);
  command += " < /dev/null > .stdout 2> .stderr";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = readFile(folder + "/.stdout");
  run.errors = readFile(folder + "/.stderr");
  return run;
}

void writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace kestrel::testing
