#include "cli/run.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "cli/arguments.h"
#include "cli/file_names.h"
#include "cli/ordered_pool.h"
#include "cli/usage.h"
#include "driver/eppler_cases.h"
#include "driver/format_table.h"
#include "files/folders.h"
#include "files/output_file.h"
#include "files/standard_output.h"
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

/// The Eppler analysis cards from a file of answers to their questions, one a line; "" or why
/// the file cannot be used.
std::string readEpplerCases(const std::string& name, std::string& cards) {
  std::string text;
  std::string problem = readTextFile(name, text);
  if (problem.empty()) cards = epplerCasesFromText(text, problem);
  return problem.empty() ? "" : "--eppler-cases " + visibleName(name) + ": " + problem;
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
  if (std::string_view(format.name) == "scr") {
    for (const std::string& name : destinations.files) {
      if (name != "-" && !isScriptFileName(name)) {
        return "an AutoCAD script's name must end in .scr: " + name;
      }
    }
  }
  if (line.plot.empty()) return "";
  return nameFiles(line, "svg", line.plot, destinations.drawings);
}


/// The fewest sections a worker thread is started for, and the room for the files computed
/// ahead of the one being written: about this many bytes, and never more than 16 sections a
/// worker, so that the workers seldom wait for the writing.
constexpr std::size_t kSectionsPerThread = 16;
constexpr std::size_t kBytesAhead = 32u << 20;
constexpr std::size_t kSectionsAheadPerThread = 16;
/// A section takes about as long to compute as its file to be created, so a few workers keep
/// ahead of the one thread that creates the files.
constexpr std::size_t kMostWorkers = 4;
/// About the bytes a computed section holds per point: its file's text and its numbers.
constexpr std::size_t kBytesPerPoint = 100;

/// The files of one designation, ready to be written, or why it cannot be computed.
struct ComputedDesignation {
  std::string error;
  std::vector<PendingFile> files;
};

/// Computes one designation's section and the text of its file (and of its drawing).
ComputedDesignation computeDesignation(const CommandLine& line, const Destinations& destinations,
                                       std::size_t i) {
  const CommandLine::Designation& designation = line.designations[i];
  EngineResult result = runEngine(requestFor(line, designation.parsed));
  if (!result.error.empty()) return {designation.text + ": " + result.error, {}};
  ComputedDesignation computed;
  const std::string& name = destinations.files[i];
  computed.files.push_back(
      {name, std::move(result.fileText), reportLine(name, designation, *line.format, result)});
  if (!destinations.drawings.empty()) {
    const std::string& drawing = destinations.drawings[i];
    computed.files.push_back({drawing, svgPlot(result.section),
                              shownName(drawing) + ": drawing of " +
                                  designationName(designation.parsed)});
  }
  return computed;
}

/// How many sections a sweep computes at once and ahead of the writing.
struct SweepShape {
  std::size_t threads = 1;
  std::size_t window = 1;
};

SweepShape sweepShape(const CommandLine& line, std::size_t sections) {
  const std::size_t points = std::max(
      {line.stations.given.size(), line.stations.count, line.computationalPoints, std::size_t{1}});
  const std::size_t byBytes = std::max<std::size_t>(1, kBytesAhead / (points * kBytesPerPoint));
  SweepShape shape;
  // One CPU is the writing thread's; the rest compute, but no more of them than it takes to
  // keep ahead of the writing, since a worker too many only competes with the writer.
  const std::size_t cpus = usableCpuCount();
  shape.threads = std::min({cpus > 1 ? cpus - 1 : 1, kMostWorkers,
                            std::max<std::size_t>(1, sections / kSectionsPerThread), byBytes});
  shape.window = std::clamp(byBytes, shape.threads, kSectionsAheadPerThread * shape.threads);
  return shape;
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

SectionRequest requestFor(const CommandLine& line, const ParsedDesignation& designation) {
  SectionRequest request;
  request.family = designation.family;
  request.digits = designation.digits;
  request.stations = line.stations;
  request.computationalPoints = line.computationalPoints;
  request.redistribute = line.redistribute;
  request.frame = line.frame;
  request.format = line.format;
  request.options.ises = line.ises;
  if (!line.epplerCases.empty()) request.options.epplerCases = line.epplerCases;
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

  // Everything that can be checked is checked before the first file is written.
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
    if (std::string problem = readEpplerCases(line.epplerCasesFile, line.epplerCases);
        !problem.empty()) {
      return usageError(problem);
    }
  }
  // The first section is computed before anything is written: a fault of the options shared
  // by every designation shows there and leaves nothing behind.
  ComputedDesignation first = computeDesignation(line, destinations, 0);
  if (!first.error.empty()) return usageError(first.error);
  // Every name is checked before the first file is written; a folder a name needs is made
  // first, so that the check sees it.
  // The names of a sweep share their folder: it is made (or found) once for a run of them.
  std::string_view folderMade;
  bool anyFolderMade = false;
  for (std::size_t i = 0; i < line.designations.size(); ++i) {
    for (const std::vector<std::string>* names : {&destinations.files, &destinations.drawings}) {
      if (names->empty() || (*names)[i] == "-") continue;
      const std::string& name = (*names)[i];
      const std::string_view folder = std::string_view(name).substr(0, name.rfind('/') + 1);
      if (!anyFolderMade || folder != folderMade) {
        if (std::string problem = makeFolderFor(name); !problem.empty()) {
          say(problem);
          return kFileNotWritten;
        }
        folderMade = folder;
        anyFolderMade = true;
      }
      if (std::string reason = checkOutputName(name); !reason.empty()) {
        say("cannot write " + visibleName(name) + ": " + reason);
        return kFileNotWritten;
      }
    }
  }

  // The other sections are computed on worker threads while this one writes the files in
  // argument order. A section that cannot be computed stops the run there: the files before it
  // stay written (each one whole, each reported), none after it is written.
  int status = kEveryFileWritten;
  const auto writeDesignation = [&](ComputedDesignation&& computed) {
    if (!computed.error.empty()) {
      say(computed.error + "; no file is written from this designation on");
      status = kFileNotWritten;
      return false;
    }
    for (const PendingFile& file : computed.files) {
      if (std::string problem = writeFile(file); !problem.empty()) {
        say(problem);
        status = kFileNotWritten;
      } else if (!line.quiet) {
        std::fputs((file.report + "\n").c_str(), stderr);
      }
    }
    return true;
  };
  writeDesignation(std::move(first));
  const std::size_t rest = line.designations.size() - 1;
  const SweepShape shape = sweepShape(line, rest);
  computeInOrder<ComputedDesignation>(
      rest, shape.threads, shape.window,
      [&](std::size_t i) {
        // The engine reports its own want of memory; the texts around it may run short too.
        try {
          return computeDesignation(line, destinations, i + 1);
        } catch (const std::bad_alloc&) {
          return ComputedDesignation{line.designations[i + 1].text + ": not enough memory", {}};
        }
      },
      [&](std::size_t, ComputedDesignation&& computed) {
        return writeDesignation(std::move(computed));
      });
  return status;
}

}  // namespace kestrel
