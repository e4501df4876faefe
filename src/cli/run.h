#pragma once
// One command-line run: every argument and every name checked and the first section computed
// before anything is written, so that a bad argument leaves nothing behind; then the files
// written in argument order while the sections after them are computed.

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

/// Reads the text of the station file `name` into the choice; "" or the command line's message
/// saying why it cannot be used.
std::string stationsFromText(const std::string& name, std::string_view text,
                             StationChoice& stations);

/// Reads the answers to the Eppler analysis-case questions, one a line, into the line's cards
/// when its format takes them (any other format has no use for them); "" or why the answers do
/// not fit the questions.
std::string takeEpplerCases(std::string_view answers, CommandLine& line);

/// The same for the answers of the file `name`; "" or the command line's message, which names
/// the file.
std::string takeEpplerCases(const std::string& name, std::string_view answers,
                            CommandLine& line);

/// "" when a file of the format may have this name, otherwise the command line's message (an
/// AutoCAD script's name must end in .scr).
std::string checkFileName(const FormatRow& format, const std::string& name);

/// The request the command line makes of the engine for one of its designations: the options
/// its format takes (the Eppler cards as read, when there are any).
SectionRequest requestFor(const CommandLine& line, const ParsedDesignation& designation);

/// The frame and the options a section is made with, as the files that record them name them.
std::vector<Setting> settingsOf(const CommandLine& line,
                                const CommandLine::Designation& designation);

/// The same for a designation or a coordinate file of the line (its section read).
SectionRequest requestFor(const CommandLine& line, const CommandLine::Designation& designation);

/// Runs the arguments after the program name: --help, --version and a file written to "-" go to
/// standard output, the messages to standard error. Returns the exit status.
int runCommandLine(const std::vector<std::string>& arguments);

}  // namespace kestrel
