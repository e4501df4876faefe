#include "cli/run.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "catalogue/formats.h"
#include "cli/arguments.h"
#include "cli/file_names.h"
#include "cli/usage.h"
#include "console/standard_output.h"
#include "driver/eppler_cases.h"
#include "files/folders.h"
#include "files/output_file.h"
#include "files/text_file.h"
#include "preview/svg_plot.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

/// A file to write: its name ("-" for standard output) and text, and the line that reports it.
struct PendingFile {
  std::string name;
  std::string text;
  std::string report;
};

std::string stationsMessage(const std::string& name, const std::string& problem) {
  return problem.empty() ? "" : "--stations " + visibleName(name) + ": " + problem;
}

/// Reads the station file into the choice, as the dialogue reads one; "" or why it cannot be
/// used.
std::string readStations(const std::string& name, StationChoice& stations) {
  std::string text;
  const std::string problem = readTextFile(name, text);
  if (!problem.empty()) return stationsMessage(name, problem);
  return stationsFromText(name, text, stations);
}

/// The Eppler analysis cards from the line's file of answers to their questions; "" or why the
/// file cannot be used.
std::string readEpplerCases(CommandLine& line) {
  std::string text;
  std::string problem = readTextFile(line.epplerCasesFile, text);
  if (problem.empty()) problem = takeEpplerCases(text, line);
  if (problem.empty()) return "";
  return "--eppler-cases " + visibleName(line.epplerCasesFile) + ": " + problem;
}

/// Whether the destination names a folder for the default names.
bool goesIntoFolder(const std::string& destination, std::size_t count) {
  if (destination.empty() || destination == "-") return false;
  return count > 1 || destination.back() == '/' || isFolder(destination);
}

std::string shownName(const std::string& name) {
  return name == "-" ? "standard output" : name;
}

std::string reportLine(const std::string& name, const CommandLine::Designation& designation,
                       const FormatRow& format, const EngineResult& result) {
  std::string line = shownName(name) + ": " + designationName(designation.parsed) + ", " +
                     format.name + ", " + std::to_string(result.section.pointCount()) +
                     " points per surface";
  if (result.atTableStations) line += ", at the table's stations";
  return line;
}

std::vector<ParsedDesignation> parsedDesignations(const CommandLine& line) {
  std::vector<ParsedDesignation> parsed;
  for (const CommandLine::Designation& d : line.designations) parsed.push_back(d.parsed);
  return parsed;
}

/// Where each designation's file and drawing go.
struct Destinations {
  std::vector<std::string> files, drawings;
};

/// The names of one kind of file for every designation; "" or the usage error.
std::string nameFiles(const CommandLine& line, const std::string& extension,
                      const std::string& destination, std::vector<std::string>& names) {
  const FileNames files = fileNames(parsedDesignations(line), extension, destination,
                                    goesIntoFolder(destination, line.designations.size()));
  names = files.names;
  return files.error;
}

/// Names every file of the run; "" or the usage error.
std::string nameEveryFile(const CommandLine& line, Destinations& destinations) {
  const FormatRow& format = *line.format;
  std::string problem = nameFiles(line, format.extension, line.output, destinations.files);
  if (!problem.empty()) return problem;
  for (const std::string& name : destinations.files) {
    if (name != "-" && !acceptsFileName(format, name)) {
      return std::string(format.fileNameRule->requirement) + ": " + name;
    }
  }
  if (line.plot.empty()) return "";
  return nameFiles(line, "svg", line.plot, destinations.drawings);
}


/// Sections computed at a time by each thread of a sweep, and the fewest sections a thread is
/// started for.
constexpr std::size_t kMostThreads = 8;
constexpr std::size_t kSectionsPerThread = 16;

/// The engine's result for every designation. A sweep's sections are independent of one
/// another, so they are computed on several threads, each taking every k-th designation.
std::vector<EngineResult> computeEverySection(const CommandLine& line) {
  const std::size_t count = line.designations.size();
  std::vector<EngineResult> results(count);
  const std::size_t threads =
      std::min({kMostThreads, std::max<std::size_t>(1, std::thread::hardware_concurrency()),
                std::max<std::size_t>(1, count / kSectionsPerThread)});
  const auto computeStride = [&](std::size_t first) {
    for (std::size_t i = first; i < count; i += threads) {
      results[i] = runEngine(requestFor(line, line.designations[i].parsed));
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t first = 1; first < threads; ++first) helpers.emplace_back(computeStride, first);
  computeStride(0);
  for (std::thread& helper : helpers) helper.join();
  return results;
}

/// Computes every section and the text of every file; "" or the usage error (the first in
/// argument order).
std::string computeEveryFile(const CommandLine& line, const Destinations& destinations,
                             std::vector<PendingFile>& files) {
  std::vector<EngineResult> results = computeEverySection(line);
  for (std::size_t i = 0; i < line.designations.size(); ++i) {
    const CommandLine::Designation& designation = line.designations[i];
    EngineResult& result = results[i];
    if (!result.error.empty()) return designation.text + ": " + result.error;
    const std::string& name = destinations.files[i];
    files.push_back(
        {name, std::move(result.fileText), reportLine(name, designation, *line.format, result)});
    if (destinations.drawings.empty()) continue;
    const std::string& drawing = destinations.drawings[i];
    files.push_back({drawing, svgPlot(result.section),
                     shownName(drawing) + ": drawing of " + designationName(designation.parsed)});
  }
  return "";
}

/// A message line on standard error.
void say(const std::string& message) {
  std::fputs(("kestrel: " + message + (message.ends_with('\n') ? "" : "\n")).c_str(), stderr);
}

/// Writes one file; "" or the message naming it and the reason.
std::string writeFile(const PendingFile& file) {
  if (file.name == "-") {
    const std::string reason = writeStandardOutput(file.text);
    return reason.empty() ? "" : "cannot write to standard output: " + reason;
  }
  const std::string reason = writeOutputFile(file.name, file.text);
  return reason.empty() ? "" : "cannot write " + visibleName(file.name) + ": " + reason;
}

}  // namespace

std::string stationsFromText(const std::string& name, std::string_view text,
                             StationChoice& stations) {
  return stationsMessage(name, parseStationText(text, kLargestPointCount, stations.given));
}

std::string takeEpplerCases(std::string_view answers, CommandLine& line) {
  if (!line.format->takesEpplerCases) return "";
  std::string problem;
  line.epplerCases = epplerCasesFromText(answers, problem);
  return problem;
}

SectionRequest requestFor(const CommandLine& line, const ParsedDesignation& designation) {
  SectionRequest request;
  request.family = designation.family;
  request.digits = designation.digits;
  request.stations = line.stations;
  request.computationalPoints = line.computationalPoints;
  request.redistribute = line.redistribute;
  request.frame = line.frame;
  request.trailingEdge = line.trailingEdge;
  request.placement = line.placement;
  request.format = line.format;
  if (line.format->takesIsesDomain) request.options.ises = line.ises;
  if (line.format->takesEpplerCases && !line.epplerCases.empty()) {
    request.options.epplerCases = line.epplerCases;
  }
  return request;
}

int runCommandLine(const std::vector<std::string>& arguments) {
  const auto usageError = [](const std::string& message) {
    say(message);
    std::fputs("Try 'kestrel --help' for the options.\n", stderr);
    return kUsageError;
  };
  const auto writeText = [](const std::string& text) {
    const std::string reason = writeStandardOutput(text);
    if (reason.empty()) return kEveryFileWritten;
    say("cannot write to standard output: " + reason);
    return kFileNotWritten;
  };
  const ParsedArguments parsed = parseArguments(arguments);
  if (!parsed.commandLine) return usageError(parsed.error);
  CommandLine line = *parsed.commandLine;
  if (line.action == CommandLine::Action::Help) return writeText(usageText());
  if (line.action == CommandLine::Action::Version) return writeText(versionText());

  // Everything is checked and computed before the first file is written.
  Destinations destinations;
  if (std::string problem = nameEveryFile(line, destinations); !problem.empty()) {
    return usageError(problem);
  }
  if (!line.stationsFile.empty()) {
    if (std::string problem = readStations(line.stationsFile, line.stations); !problem.empty()) {
      return usageError(problem);
    }
  }
  if (!line.epplerCasesFile.empty()) {
    if (std::string problem = readEpplerCases(line); !problem.empty()) {
      return usageError(problem);
    }
  }
  std::vector<PendingFile> files;
  if (std::string problem = computeEveryFile(line, destinations, files); !problem.empty()) {
    return usageError(problem);
  }
  // Every name is checked before the first file is written; a folder a name needs is made
  // first, so that the check sees it.
  for (const PendingFile& file : files) {
    if (file.name == "-") continue;
    if (std::string problem = makeFolderFor(file.name); !problem.empty()) {
      say(problem);
      return kFileNotWritten;
    }
    if (std::string reason = checkOutputName(file.name); !reason.empty()) {
      say("cannot write " + visibleName(file.name) + ": " + reason);
      return kFileNotWritten;
    }
  }

  int status = kEveryFileWritten;
  for (const PendingFile& file : files) {
    if (std::string problem = writeFile(file); !problem.empty()) {
      say(problem);
      status = kFileNotWritten;
    } else if (!line.quiet) {
      std::fputs((file.report + "\n").c_str(), stderr);
    }
  }
  return status;
}

}  // namespace kestrel
