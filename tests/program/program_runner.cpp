/*
 * Assembles shell command lines, runs them with std::system and reads the results back from files
 * in the run's folder. An answer list is first written to a file there, then both ways of feeding
 * input meet in one function that adds the time limit and the redirections. Since the capture
 * files have fixed names, a later run in the same folder overwrites those of an earlier one.
 * Scratch folders are noted in a process-wide list that an exit handler empties from disk.
 */
#include "program_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace kestrel::testing {

namespace {

/// The scratch folders made by this test process, removed with their contents when it ends.
std::vector<std::string>& scratchFolders() {
  static std::vector<std::string> folders;
  return folders;
}

void removeScratchFolders() {
  for (const std::string& folder : scratchFolders()) {
    // Tests may leave folders without write permission inside; make them removable first.
    const std::string command = "chmod -R u+rwx '" + folder + "' 2>/dev/null; rm -rf '" + folder + "'";
    [[maybe_unused]] const int status = std::system(command.c_str());
  }
}

}  // namespace

std::string makeScratchFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestrel-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so pattern then holds the real path. On failure the
  // caller gets "" and nothing is listed for removal.
  if (mkdtemp(pattern.data()) == nullptr) return "";
  // Registers the handler once, on the first folder. Calling scratchFolders() beforehand
  // constructs the static list first, so it is destroyed only after the handler has used it.
  if (scratchFolders().empty()) std::atexit(removeScratchFolders);
  scratchFolders().push_back(pattern);
  return pattern;
}

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote cannot be escaped inside single quotes, so it closes, adds \' and reopens: it's
  // becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProgramRun runBinary(const std::string& folder, const std::string& prefix,
                     const std::string& tail, const std::string& standardOutput) {
  const std::string command = "cd " + shellQuoted(folder) + " && " + prefix + " timeout -k 5 " +
                              std::to_string(kRunTimeLimit) + " '" KESTREL_BINARY "' " + tail +
                              " > " + shellQuoted(standardOutput) + " 2> .stderr";
  const int status = std::system(command.c_str());
  ProgramRun run;
  // -1 means that the shell did not exit normally or could not be started.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = readFile(folder + "/.stdout");
  run.errors = readFile(folder + "/.stderr");
  return run;
}

ProgramRun runProgram(const std::vector<std::string>& answers, const std::string& folder,
                      bool finalNewline, const std::string& prefix) {
  const std::string input = folder + "/.answers";
  {
    // The inner block closes the stream, so the answers are flushed before the binary opens the
    // file.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < answers.size(); ++i) {
      out << answers[i];
      if (i + 1 < answers.size() || finalNewline) out << '\n';
    }
  }
  return runBinary(folder, prefix, "< .answers");
}

ProgramRun runProgramWithInput(const std::string& input, const std::string& folder) {
  return runBinary(folder, "", input);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> splitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\nb\r\n" gives a and b, with no empty last line; a lone \n stays inside its line.
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

ToolRun runTool(const std::string& folder, const std::string& command) {
  const std::string full = "cd " + shellQuoted(folder) + " && timeout 300 " + command +
                           " > .tool-output 2>&1";
  const int status = std::system(full.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(folder + "/.tool-output")};
}

bool installed(const std::string& check) {
  return std::system((check + " > /dev/null 2>&1").c_str()) == 0;
}

}  // namespace kestrel::testing

namespace kestrel::testing {

void expectAdmeshReadsAClosedSolid(const std::string& folder, const std::string& file) {
  const ToolRun admesh = runTool(folder, "admesh " + file);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(admesh.exitCode, 0) << admesh.output;
  for (const char* line :
       {"Number of parts       :     1", "Edges fixed           :     0",
        "Facets reversed       :     0", "Backwards edges       :     0",
        "Degenerate facets     :     0", "Total disconnected facets        :     0"}) {
    EXPECT_NE(admesh.output.find(line), std::string::npos) << line << "\n" << admesh.output;
  }
}

}  // namespace kestrel::testing
