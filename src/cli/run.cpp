#include "cli/run.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <new>

#include "catalogue/families.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "cli/arguments.h"
#include "cli/file_names.h"
#include "cli/ordered_pool.h"
#include "cli/usage.h"
#include "console/standard_output.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "dialogue/eppler_cases.h"
#include "dialogue/station_questions.h"
#include "files/folders.h"
#include "files/output_file.h"
#include "files/text_file.h"
#include "core/limits.h"
#include "preview/svg_plot.h"
#include "series6/series6.h"
#include "stations/station_text.h"
#include "surfaces/section_properties.h"
#include "writers/properties_writer.h"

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

std::string epplerCasesMessage(const std::string& name, const std::string& problem) {
  return problem.empty() ? "" : "--eppler-cases " + visibleName(name) + ": " + problem;
}

/// Reads the station file into the choice, as the dialogue reads one; "" or why it cannot be
/// used.
std::string readStations(const std::string& name, StationChoice& stations) {
  return stationsMessage(name, readStationFile(name, kLargestPointCount, stations.given));
}

/// The text of a file of answers, one a line, never more lines than the questions can take nor
/// longer lines than an answer may be; "" or why it is refused.
std::string readAnswerLines(const std::string& name, std::size_t mostLines, std::string& text) {
  const std::size_t mostBytes = mostLines * (kMaxAnswerLength + 2);
  std::size_t lines = 0;
  std::string refusal;
  std::string problem = readFilePieces(name, [&](std::string_view piece) {
    lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    if (lines > mostLines) {
      refusal = "it holds more than " + std::to_string(mostLines) +
                " lines, more than the questions ask";
    } else if (text.size() + piece.size() > mostBytes) {
      refusal = "it is larger than " + std::to_string(mostBytes) + " bytes, more than " +
                std::to_string(mostLines) + " answers can be";
    } else {
      text.append(piece);
    }
    return refusal.empty();
  });
  if (problem.empty()) problem = refusal;
  if (!problem.empty()) text.clear();
  return problem;
}

/// The Eppler analysis cards from the line's file of answers to their questions; "" or why the
/// file cannot be used.
std::string readEpplerCases(CommandLine& line) {
  std::string text;
  const std::string problem = readAnswerLines(line.epplerCasesFile, kMostEpplerAnswers, text);
  if (!problem.empty()) return epplerCasesMessage(line.epplerCasesFile, problem);
  return takeEpplerCases(line.epplerCasesFile, text, line);
}

/// Whether the destination names a folder for the default names: one that exists, or a name
/// that ends in '/' (made when missing).
bool goesIntoFolder(const std::string& destination) {
  if (destination.empty() || destination == "-") return false;
  return destination.back() == '/' || isFolder(destination);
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
  const ParsedDesignation& parsed = designation.parsed;
  const FamilyRow* family = familyForNumber(parsed.family);
  const bool tabulated =
      family != nullptr && family->lawStations(parsed.digits) == LawStations::Table;
  const std::optional<float> form =
      tabulated ? scaledTabulatedForm(parsed.digits) : std::nullopt;
  if (form) line += ", scaled from the" + plainNumber(toFloat(*form * 100.0)) + " % form";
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

/// The names of one kind of file for every designation; "" or the usage error. Several
/// designations go into a folder, never into one file that would be made a folder.
std::string nameFiles(const CommandLine& line, const char* option, const std::string& extension,
                      const std::string& destination, std::vector<std::string>& names) {
  const bool intoFolder = goesIntoFolder(destination);
  const std::size_t count = line.designations.size();
  if (!destination.empty() && destination != "-" && !intoFolder && count > 1) {
    return std::string(option) + " " + visibleName(destination) + ": " + std::to_string(count) +
           " designations go into a folder, one that exists or a name ending in /";
  }
  const FileNames files = fileNames(parsedDesignations(line), extension, destination, intoFolder);
  names = files.names;
  return files.error;
}

/// Names every file of the run; "" or the usage error.
std::string nameEveryFile(const CommandLine& line, Destinations& destinations) {
  const FormatRow& format = *line.format;
  std::string problem =
      nameFiles(line, "--output", format.extension, line.output, destinations.files);
  if (!problem.empty()) return problem;
  for (const std::string& name : destinations.files) {
    if (name == "-") continue;
    if (std::string problem = checkFileName(format, name); !problem.empty()) return problem;
  }
  if (line.plot.empty()) return "";
  problem = nameFiles(line, "--plot", "svg", line.plot, destinations.drawings);
  if (!problem.empty()) return problem;
  // A file and its drawing under one name: the one would silently replace the other.
  for (std::size_t i = 0; i < destinations.files.size(); ++i) {
    const std::string& file = destinations.files[i];
    if (file != "-" && sameFile(file, destinations.drawings[i])) {
      return "--output and --plot both name the file " + visibleName(file);
    }
  }
  return "";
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
  /// Whether the error is a want of memory (not a usage error).
  bool outOfMemory = false;
  std::vector<PendingFile> files;
};

/// Computes one designation's section and the text of its file (and of its drawing).
ComputedDesignation computeDesignation(const CommandLine& line, const Destinations& destinations,
                                       std::size_t i) {
  const CommandLine::Designation& designation = line.designations[i];
  EngineResult result = runEngine(requestFor(line, designation.parsed));
  if (!result.error.empty()) {
    return {visibleName(designation.text) + ": " + result.error, result.outOfMemory, {}};
  }
  ComputedDesignation computed;
  const std::string& name = destinations.files[i];
  std::string report = reportLine(name, designation, *line.format, result);
  if (line.summary) {
    report += "\n" + designationName(designation.parsed) + ": " +
              propertiesLine(measureSection(result.section.surfaces));
    for (const std::string& fit : fitLines(result.section)) {
      report += "\n" + designationName(designation.parsed) + ": " + fit;
    }
  }
  computed.files.push_back({name, std::move(result.fileText), std::move(report)});
  if (!destinations.drawings.empty()) {
    const std::string& drawing = destinations.drawings[i];
    computed.files.push_back({drawing, svgPlot(result.section, SvgOptions{line.plotMeanLine}),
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

/// Numbers as an option takes them: "0.7,0.5t,10".
std::string optionText(std::initializer_list<double> values, const char* suffixAfterSecond = "") {
  std::string text;
  int index = 0;
  for (double value : values) {
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", value);
    text += (index > 0 ? "," : "") + std::string(number) + (index == 1 ? suffixAfterSecond : "");
    ++index;
  }
  return text;
}

/// The operations and fits asked for, each under its option's name, as its value reads.
void appendOperationSettings(const OperationsRequest& asked, std::vector<Setting>& settings) {
  const Operations& o = asked.operations;
  const auto number = [&](const char* name, const std::optional<double>& value) {
    if (value) settings.push_back({name, static_cast<float>(*value)});
  };
  number("thickness", o.scaling.thickness);
  number("camber", o.scaling.camber);
  number("thickness_scale", o.scaling.thicknessFactor);
  number("camber_scale", o.scaling.camberFactor);
  if (o.radius) settings.push_back({"le_radius", optionText({o.radius->factor, o.radius->blend})});
  if (o.gap) settings.push_back({"te_gap", optionText({o.gap->gap, o.gap->blend})});
  if (asked.blendWith) {
    settings.push_back({"blend", asked.blendWith->designation + "," +
                                     optionText({asked.blendWith->fraction})});
  }
  if (o.flap) {
    settings.push_back({"flap", optionText({o.flap->hingeX, o.flap->hingeY, o.flap->degrees},
                                           o.flap->yOfThickness ? "t" : "")});
  }
  if (o.toUnitChord) settings.push_back({"unit_chord", true});
  std::string fits = asked.cstOrder > 0 ? "cst:" + std::to_string(asked.cstOrder) : "";
  if (asked.fitNaca) fits += fits.empty() ? "naca" : ",naca";
  if (!fits.empty()) settings.push_back({"fit", fits});
  if (asked.useFit) settings.push_back({"use_fit", true});
}

/// The frame and the options a section is made with, as the properties file records them.
std::vector<Setting> settingsOf(const CommandLine& line, const ParsedDesignation& designation) {
  std::vector<Setting> settings;
  settings.push_back({"frame", std::string(frameName(line.frame))});
  if (line.stations.given.empty()) {
    const SpacingRow* spacing = spacingForNumber(line.stations.spacing);
    settings.push_back({"points", static_cast<float>(line.stations.count)});
    settings.push_back({"spacing", std::string(spacing && spacing->name ? spacing->name : "")});
  } else {
    settings.push_back({"stations", std::string(line.stationsFile)});
  }
  if (line.frame == Frame::Chord) {
    settings.push_back({"computational_points", static_cast<float>(line.computationalPoints)});
    settings.push_back({"redistribution", line.redistribute});
  }
  // Recorded for every section of a family whose mean line takes an a.
  const FamilyRow* family = familyForNumber(designation.family);
  if (family != nullptr && family->usesMeanLineA != nullptr) {
    settings.push_back({"mean_line_a", line.meanLineA});
  }
  appendOperationSettings(line.operations, settings);
  return settings;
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

std::string takeEpplerCases(const std::string& name, std::string_view answers,
                            CommandLine& line) {
  return epplerCasesMessage(name, takeEpplerCases(answers, line));
}

std::string checkFileName(const FormatRow& format, const std::string& name) {
  if (acceptsFileName(format, name)) return "";
  return std::string(format.fileNameRule->requirement) + ": " + visibleName(name);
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
  request.operations = line.operations;
  request.format = line.format;
  const FormatRow& format = *line.format;
  if (format.takesIsesDomain) request.options.ises = line.ises;
  if (format.takesEpplerCases && !line.epplerCases.empty()) {
    request.options.epplerCases = line.epplerCases;
  }
  if (format.takesMesh) request.options.mesh = line.mesh;
  request.options.dxfSpline = format.takesDxfSpline && line.dxfSpline;
  request.options.scriptSpline = format.takesScriptSpline && line.scriptSpline;
  if (format.takesUnits) request.options.units = line.units;
  request.options.withPoints = format.takesPoints && line.withPoints;
  if (format.takesSettings) request.options.settings = settingsOf(line, designation);
  return request;
}

namespace {

int runArguments(const std::vector<std::string>& arguments) {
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
    if (std::string problem = readEpplerCases(line); !problem.empty()) {
      return usageError(problem);
    }
  }
  // The first section is computed before anything is written: a fault of the options shared
  // by every designation shows there and leaves nothing behind.
  ComputedDesignation first = computeDesignation(line, destinations, 0);
  if (!first.error.empty()) {
    if (!first.outOfMemory) return usageError(first.error);
    say(first.error);
    return kFileNotWritten;
  }
  // Every name is checked before the first file is written; a folder named for the files is
  // made first, so that the check sees it, and removed again when the run fails.
  std::vector<std::string> made;
  const auto failed = [&made](const std::string& problem) {
    say(problem);
    removeFoldersMade(made);
    return kFileNotWritten;
  };
  for (const std::string& destination : {line.output, line.plot}) {
    if (!destination.ends_with('/')) continue;
    if (std::string problem = makeFolderFor(destination, made); !problem.empty()) {
      return failed(problem);
    }
  }
  for (std::size_t i = 0; i < line.designations.size(); ++i) {
    for (const std::vector<std::string>* names : {&destinations.files, &destinations.drawings}) {
      if (names->empty() || (*names)[i] == "-") continue;
      if (std::string reason = checkOutputName((*names)[i]); !reason.empty()) {
        return failed("cannot write " + visibleName((*names)[i]) + ": " + reason);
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
      } else if (const std::size_t summary = file.report.find('\n');
                 summary != std::string::npos) {
        // Quiet leaves out the report line, not the summary asked for.
        std::fputs((file.report.substr(summary + 1) + "\n").c_str(), stderr);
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
          return ComputedDesignation{
              visibleName(line.designations[i + 1].text) + ": not enough memory", true, {}};
        }
      },
      [&](std::size_t, ComputedDesignation&& computed) {
        return writeDesignation(std::move(computed));
      });
  if (status != kEveryFileWritten) removeFoldersMade(made);
  return status;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments) {
  try {
    return runArguments(arguments);
  } catch (const std::bad_alloc&) {
    // Out of memory outside the engine, which reports it itself: reading a station file.
    say("not enough memory; no file was written");
    return kFileNotWritten;
  }
}

}  // namespace kestrel
