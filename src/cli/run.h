#pragma once
// One command-line run: every argument and every name checked and the first section computed
// before anything is written, so that a bad argument leaves nothing behind; then the files
// written in argument order while the sections after them are computed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "engine/engine.h"

namespace kestrel {

/// Exit statuses of a command-line run.
constexpr int kEveryFileWritten = 0;
constexpr int kFileNotWritten = 1;
constexpr int kUsageError = 2;

/// The exit status of a refusal: want of memory leaves a file unwritten; the rest are faults
/// of the arguments.
int exitStatusOf(RefusalKind kind);

/// Reads the answers to the Eppler analysis-case questions, one a line, into the line's cards
/// when its format takes them (any other format has no use for them); "" or why the answers do
/// not fit the questions.
std::string takeEpplerCases(std::string_view answers, CommandLine& line);

/// The same for the answers of the file `name`; nothing or the refusal, which names the file
/// in the spelling's words.
std::optional<Refusal> takeEpplerCases(std::string_view name, std::string_view answers,
                                       CommandLine& line, const Spelling& spelling);

/// "" when a file of the format may have this name, otherwise the command line's message (an
/// AutoCAD script's name must end in .scr).
std::string checkFileName(const FormatRow& format, const std::string& name);

/// Runs the arguments after the program name: --help, --version and a file written to "-" go to
/// standard output, the messages to standard error. Returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace kestrel
