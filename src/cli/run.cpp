#include "cli/run.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <new>

#include "catalogue/families.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "cli/arguments.h"
#include "cli/dataset_run.h"
#include "cli/file_names.h"
#include "cli/ordered_pool.h"
#include "cli/usage.h"
#include "cli/cad_run.h"
#include "console/standard_output.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "dialogue/eppler_cases.h"
#include "dialogue/station_questions.h"
#include "files/coordinate_file.h"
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
  return name == "-" ? "standard output" : visibleName(name);
}

/// What the report lines call a section: its designation's name, or the file it was read from.
std::string sourceName(const CommandLine::Designation& designation) {
  if (designation.inputFile.empty()) return designationName(designation.parsed);
  return visibleName(designation.inputFile);
}

/// "naca2412.dat (Selig), lednicer, 81 points per surface" or "..., 81 and 80 points".
std::string fileReportLine(const std::string& name, const CommandLine::Designation& designation,
                           const char* formatName, const EngineResult& result) {
  const Surfaces& s = result.section.surfaces;
  const std::string points =
      s.upperX.size() == s.lowerX.size()
          ? std::to_string(s.upperX.size()) + " points per surface"
          : std::to_string(s.upperX.size()) + " and " + std::to_string(s.lowerX.size()) +
                " points on the upper and lower surfaces";
  return shownName(name) + ": " + sourceName(designation) + " (" +
         layoutName(designation.fileSection->layout) + "), " + formatName + ", " + points;
}

std::string reportLine(const std::string& name, const CommandLine::Designation& designation,
                       const char* formatName, const EngineResult& result) {
  if (!designation.inputFile.empty()) {
    return fileReportLine(name, designation, formatName, result);
  }
  std::string line = shownName(name) + ": " + designationName(designation.parsed) + ", " +
                     formatName + ", " + std::to_string(result.section.pointCount()) +
                     " points per surface";
  const ParsedDesignation& parsed = designation.parsed;
  const FamilyRow* family = familyForNumber(parsed.family);
  const bool tabulated =
      family != nullptr && family->lawStations(parsed.digits) == LawStations::Table;
  const std::optional<float> form =
      tabulated ? scaledTabulatedForm(parsed.digits) : std::nullopt;
  if (form) line += ", scaled from the" + plainNumber(toFloat(*form * 100.0)) + " % form";
  if (family != nullptr && family->restsOnDerivedForm != nullptr &&
      family->restsOnDerivedForm(parsed.digits)) {
    line += ", from a derived thickness form";
  }
  return line;
}

/// Where each designation's file and drawing go. The names are made when they are asked for,
/// so that a sweep of any length holds none of them.
class Destinations {
 public:
  explicit Destinations(const CommandLine& line)
      : line_(line),
        filesIntoFolder_(goesIntoFolder(line.output)),
        drawingsIntoFolder_(goesIntoFolder(line.plot)) {}

  std::string file(std::size_t i) const {
    const char* extension =
        line_.cadFormat != nullptr ? line_.cadFormat->extension : line_.format->extension;
    return placedFileName(defaultName(i, extension), line_.output, filesIntoFolder_);
  }
  bool hasDrawings() const { return !line_.plot.empty(); }
  /// The drawing's name; only when there are drawings.
  std::string drawing(std::size_t i) const {
    return placedFileName(defaultName(i, "svg"), line_.plot, drawingsIntoFolder_);
  }
  bool filesIntoFolder() const { return filesIntoFolder_; }
  bool drawingsIntoFolder() const { return drawingsIntoFolder_; }

 private:
  /// The default name of a section's file: the designation's, or the coordinate file's.
  std::string defaultName(std::size_t i, const std::string& extension) const {
    const CommandLine::Designation& d = line_.designations[i];
    return d.inputFile.empty() ? defaultFileName(d.parsed, extension)
                               : defaultFileNameOfInput(d.inputFile, extension);
  }

  const CommandLine& line_;
  bool filesIntoFolder_, drawingsIntoFolder_;
};

/// Whether one kind of file has a usable name for every designation; "" or the usage error.
/// Several designations go into a folder, never into one file that would be made a folder.
std::string checkNames(std::size_t count, const char* option, const std::string& destination,
                       bool intoFolder, const std::function<std::string(std::size_t)>& nameOf) {
  if (!destination.empty() && destination != "-" && !intoFolder && count > 1) {
    return std::string(option) + " " + visibleName(destination) + ": " + std::to_string(count) +
           " sections go into a folder, one that exists or a name ending in /";
  }
  const std::string repeated = firstRepeatedName(count, nameOf);
  return repeated.empty() ? "" : "two sections would both be written to " + visibleName(repeated);
}

/// Checks the name of every file of the run; "" or the usage error.
std::string checkEveryName(const CommandLine& line, const Destinations& destinations) {
  const FormatRow& format = *line.format;
  const std::size_t count = line.designations.size();
  const auto file = [&](std::size_t i) { return destinations.file(i); };
  std::string problem =
      checkNames(count, "--output", line.output, destinations.filesIntoFolder(), file);
  if (!problem.empty()) return problem;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = destinations.file(i);
    // A CAD file's name keeps no rule of a section format's.
    if (name == "-" || line.cadFormat != nullptr) continue;
    if (std::string problem = checkFileName(format, name); !problem.empty()) return problem;
  }
  if (!destinations.hasDrawings()) return "";
  problem = checkNames(count, "--plot", line.plot, destinations.drawingsIntoFolder(),
                       [&](std::size_t i) { return destinations.drawing(i); });
  if (!problem.empty()) return problem;
  // A file and its drawing in one file: the one would silently replace the other, or both
  // texts mix on one stream. Standard output is compared as the file it is.
  const auto opened = [](const std::string& name) { return name == "-" ? "/dev/stdout" : name; };
  for (std::size_t i = 0; i < count; ++i) {
    const std::string file = destinations.file(i);
    if (sameFile(opened(file), opened(destinations.drawing(i)))) {
      return "--output and --plot both name the file " + shownName(file);
    }
  }
  return "";
}

/// A file written over a coordinate file that is read: the file converted would be lost.
std::string checkInputsKept(const CommandLine& line, const Destinations& destinations) {
  for (const CommandLine::Designation& d : line.designations) {
    if (d.inputFile.empty()) continue;
    for (std::size_t i = 0; i < line.designations.size(); ++i) {
      for (const bool drawing : {false, true}) {
        if (drawing && !destinations.hasDrawings()) continue;
        const std::string name = drawing ? destinations.drawing(i) : destinations.file(i);
        if (name != "-" && sameFile(name, d.inputFile)) {
          return visibleName(name) + " is the coordinate file read: give another name with -o";
        }
      }
    }
  }
  return "";
}

/// Reads every coordinate file of the line into its section; "" or the message naming the
/// file and the reason (a line of it, where the points are refused).
std::string readCoordinateFiles(CommandLine& line) {
  for (CommandLine::Designation& d : line.designations) {
    if (d.inputFile.empty()) continue;
    auto section = std::make_shared<FileSection>();
    if (std::string problem = readFileSection(d.inputFile, *section); !problem.empty()) {
      return visibleName(d.inputFile) + ": " + problem;
    }
    if (section->name.empty()) section->name = defaultFileNameOfInput(d.inputFile, "");
    if (section->name.ends_with('.')) section->name.pop_back();
    d.fileSection = std::move(section);
  }
  return "";
}


/// The fewest sections a worker thread is started for, and the room for the files computed
/// ahead of the one being written: about this many bytes, and never more than 16 sections a
/// worker, so that the workers seldom wait for the writing.
constexpr std::size_t kSectionsPerThread = 16;
constexpr std::size_t kBytesAhead = 32u << 20;
constexpr std::size_t kSectionsAheadPerThread = 16;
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
  EngineResult result = runEngine(requestFor(line, designation));
  if (!result.error.empty()) {
    return {visibleName(designation.text) + ": " + result.error, result.outOfMemory, {}};
  }
  ComputedDesignation computed;
  const std::string name = destinations.file(i);
  if (line.cadFormat != nullptr) {
    std::string problem = cadSectionText(line, result.section.surfaces, name, result.fileText);
    if (!problem.empty()) return {visibleName(designation.text) + ": " + problem, false, {}};
  }
  std::string report = reportLine(
      name, designation, line.cadFormat ? line.cadFormat->name : line.format->name, result);
  if (line.summary) {
    report += "\n" + sourceName(designation) + ": " +
              propertiesLine(measureSection(result.section.surfaces));
    for (const std::string& fit : fitLines(result.section)) {
      report += "\n" + designationName(designation.parsed) + ": " + fit;
    }
  }
  computed.files.push_back({name, std::move(result.fileText), std::move(report)});
  if (destinations.hasDrawings()) {
    const std::string drawing = destinations.drawing(i);
    computed.files.push_back({drawing, svgPlot(result.section, SvgOptions{line.plotMeanLine}),
                              shownName(drawing) + ": drawing of " +
                                  sourceName(designation)});
  }
  return computed;
}

/// How many worker threads compute a sweep's sections beside the writing thread, and how many
/// sections are computed ahead of the writing.
struct SweepShape {
  std::size_t workers = 0;
  std::size_t window = 1;
};

SweepShape sweepShape(const CommandLine& line, std::size_t sections) {
  const std::size_t points = std::max(
      {line.stations.given.size(), line.stations.count, line.computationalPoints, std::size_t{1}});
  const std::size_t byBytes = std::max<std::size_t>(1, kBytesAhead / (points * kBytesPerPoint));
  SweepShape shape;
  // A worker on every CPU but the writing thread's, which computes too whenever the file it
  // must write next is not ready: as many threads compute as there are CPUs, so that on two
  // CPUs the sections are computed on both while the files are created. OpenCASCADE's writers
  // share settings of the whole process: CAD files are made one at a time.
  const std::size_t cpus = line.cadFormat != nullptr ? 1 : usableCpuCount();
  shape.workers = std::min({cpus - 1, sections / kSectionsPerThread, byBytes});
  const std::size_t computing = shape.workers + 1;
  shape.window = std::clamp(byBytes, computing, kSectionsAheadPerThread * computing);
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

std::vector<Setting> settingsOf(const CommandLine& line,
                                const CommandLine::Designation& designation) {
  std::vector<Setting> settings;
  if (!designation.inputFile.empty()) {
    settings.push_back({"input", designation.inputFile});
    settings.push_back({"normalise", line.normalise});
    if (!line.repanel) return settings;
  } else {
    settings.push_back({"frame", std::string(frameName(line.frame))});
  }
  if (line.stations.given.empty()) {
    const SpacingRow* spacing = spacingForNumber(line.stations.spacing);
    settings.push_back({"points", static_cast<float>(line.stations.count)});
    settings.push_back({"spacing", std::string(spacing && spacing->name ? spacing->name : "")});
  } else {
    settings.push_back({"stations", std::string(line.stationsFile)});
  }
  if (!designation.inputFile.empty()) return settings;
  if (line.frame == Frame::Chord) {
    settings.push_back({"computational_points", static_cast<float>(line.computationalPoints)});
    settings.push_back({"redistribution", line.redistribute});
  }
  // Recorded for every section of a family whose mean line takes an a.
  const FamilyRow* family = familyForNumber(designation.parsed.family);
  if (family != nullptr && family->usesMeanLineA != nullptr) {
    settings.push_back({"mean_line_a", line.meanLineA});
  }
  appendOperationSettings(line.operations, settings);
  return settings;
}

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
  return requestFor(line, CommandLine::Designation{"", designation, "", nullptr});
}

SectionRequest requestFor(const CommandLine& line, const CommandLine::Designation& designation) {
  SectionRequest request;
  request.fileSection = designation.fileSection;
  request.repanel = line.repanel;
  request.normalise = line.normalise;
  request.family = designation.parsed.family;
  request.digits = designation.parsed.digits;
  request.stations = line.stations;
  request.computationalPoints = line.computationalPoints;
  request.redistribute = line.redistribute;
  request.frame = line.frame;
  request.meanLineConstants = line.meanLineConstants;
  request.trailingEdge = line.trailingEdge;
  request.placement = line.placement;
  request.operations = line.operations;
  request.format = line.cadFormat != nullptr ? &cadSectionFormat() : line.format;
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
  ParsedArguments parsed = parseArguments(arguments);
  if (!parsed.commandLine) return usageError(parsed.error);
  // Moved, not copied: a sweep's designations are held once.
  CommandLine line = std::move(*parsed.commandLine);
  if (line.action == CommandLine::Action::Help) return writeText(usageText());
  if (line.action == CommandLine::Action::Version) return writeText(versionText());
  setLockWaitLimit(line.lockWaitSeconds);
  if (line.format->holdsManySections) {
    if (!line.stationsFile.empty()) {
      if (std::string problem = readStations(line.stationsFile, line.stations); !problem.empty()) {
        return usageError(problem);
      }
    }
    if (std::string problem = readCoordinateFiles(line); !problem.empty()) {
      say(problem);
      return kFileNotWritten;
    }
    return writeDatasetRun(line);
  }

  // Everything that can be checked is checked before the first file is written.
  const Destinations destinations(line);
  if (std::string problem = checkEveryName(line, destinations); !problem.empty()) {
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
  // A wing is one file made of the sections of its table.
  if (!line.wingFile.empty()) {
    const WingOutcome wing = runWing(line);
    if (wing.usageError) return usageError(wing.error);
    if (!wing.error.empty()) {
      say(wing.error);
      return kFileNotWritten;
    }
    if (!line.quiet) std::fputs((wing.report + "\n").c_str(), stderr);
    return kEveryFileWritten;
  }
  if (std::string problem = checkInputsKept(line, destinations); !problem.empty()) {
    return usageError(problem);
  }
  // A coordinate file that cannot be read or whose points are refused is the file's fault,
  // not the command's: nothing is written and the run ends with 1.
  if (std::string problem = readCoordinateFiles(line); !problem.empty()) {
    say(problem);
    return kFileNotWritten;
  }
  // Every designation's digits are checked, and the first section is computed, before
  // anything is written: a bad designation anywhere in a sweep, or a fault of the options
  // shared by every designation, leaves nothing behind.
  for (const CommandLine::Designation& designation : line.designations) {
    if (!designation.inputFile.empty()) continue;
    const std::string problem =
        digitsProblem(designation.parsed.family, designation.parsed.digits);
    if (!problem.empty()) return usageError(visibleName(designation.text) + ": " + problem);
  }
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
    for (const bool drawing : {false, true}) {
      if (drawing && !destinations.hasDrawings()) continue;
      const std::string name = drawing ? destinations.drawing(i) : destinations.file(i);
      if (name == "-") continue;
      if (std::string reason = checkOutputName(name); !reason.empty()) {
        return failed("cannot write " + visibleName(name) + ": " + reason);
      }
    }
  }

  // The other sections are computed on worker threads while this one writes the files in
  // argument order. A section that fails only once computed (no spline fits it, or a value of
  // its own overflows the format's fields) stops the run there: the files before it stay
  // written (each one whole, each reported), none after it is written, and the message says
  // so with their count.
  int status = kEveryFileWritten;
  std::size_t written = 0;
  const auto writeDesignation = [&](ComputedDesignation&& computed) {
    if (!computed.error.empty()) {
      say(computed.error + "; found once this section was computed: " +
          std::to_string(written) + (written == 1 ? " file" : " files") +
          " before it stay written, none from it on is written");
      status = kFileNotWritten;
      return false;
    }
    for (const PendingFile& file : computed.files) {
      if (std::string problem = writeFile(file); !problem.empty()) {
        say(problem);
        status = kFileNotWritten;
        continue;
      }
      ++written;
      if (!line.quiet) {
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
      rest, shape.workers, shape.window,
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
