#include "xml_query.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "program_runner.h"

namespace kestrel::testing {
namespace {

/// Runs xmllint with the arguments; its standard output, or nullopt when it fails.
std::optional<std::string> runXmllint(const std::string& arguments, const std::string& path,
                                      std::string* errors = nullptr) {
  const std::string out = path + ".xmllint-out", err = path + ".xmllint-err";
  const std::string command =
      "xmllint --nonet " + arguments + " '" + path + "' > '" + out + "' 2> '" + err + "'";
  const int status = std::system(command.c_str());
  const std::string output = readFile(out);
  if (errors) *errors = readFile(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace

bool xmllintInstalled() {
  return std::system("command -v xmllint > /dev/null 2>&1") == 0;
}

std::string xmlErrors(const std::string& path) {
  std::string errors;
  if (runXmllint("--noout", path, &errors)) return "";
  return errors.empty() ? "xmllint failed" : errors;
}

std::optional<std::string> xpathValue(const std::string& path, const std::string& expression) {
  // The expression goes in single quotes; its own literals use double quotes.
  std::optional<std::string> value = runXmllint("--xpath '" + expression + "'", path);
  // xmllint ends the value with a line end of its own.
  if (value && !value->empty() && value->back() == '\n') value->pop_back();
  return value;
}

}  // namespace kestrel::testing
