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

/// A file of the line refused: the option and the file named in the command line's words.
Refusal fileRefusal(OptionId option, const std::string& name, const std::string& reason) {
  const OptionRow& row = optionRow(option);
  return {RefusalKind::FileProblem, row.name, commandLineSpelling().file(row, name) + ": " + reason};
}

/// Reads the station file into the choice, as the dialogue reads one; nothing or the refusal.
std::optional<Refusal> readStations(const std::string& name, StationChoice& stations) {
  const std::string reason = readStationFile(name, kLargestPointCount, stations.given);
  if (reason.empty()) return std::nullopt;
  return fileRefusal(OptionId::Stations, name, reason);
}

/// The Eppler analysis cards from the line's file of answers to their questions; nothing or
/// the refusal.
std::optional<Refusal> readEpplerCases(CommandLine& line) {
  std::string text;
  const std::string reason = readAnswerLines(line.epplerCasesFile, kMostEpplerAnswers, text);
  if (!reason.empty()) return fileRefusal(OptionId::EpplerCases, line.epplerCasesFile, reason);
  return takeEpplerCases(line.epplerCasesFile, text, line, commandLineSpelling());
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
std::string sourceName(const GivenDesignation& designation) {
  if (designation.inputFile.empty()) return designationName(designation.parsed);
  return visibleName(designation.inputFile);
}

/// "naca2412.dat (Selig), lednicer, 81 points per surface" or "..., 81 and 80 points".
std::string fileReportLine(const std::string& name, const GivenDesignation& designation,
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

std::string reportLine(const std::string& name, const GivenDesignation& designation,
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
    const GivenDesignation d = *designationAt(line_, i);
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
  const std::size_t count = designationCount(line);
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
  for (const GivenDesignation& d : line.designations) {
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
std::string readCoordinateFile(const std::string& path,
                               std::shared_ptr<const FileSection>& read) {
  auto section = std::make_shared<FileSection>();
  if (std::string problem = readFileSection(path, *section); !problem.empty()) {
    return visibleName(path) + ": " + problem;
  }
  if (section->name.empty()) section->name = defaultFileNameOfInput(path, "");
  if (section->name.ends_with('.')) section->name.pop_back();
  read = std::move(section);
  return "";
}

/// Reads every coordinate file of the line into its section, the blend's other section
/// among them; "" or the message naming the file and the reason (a line of it, where the
/// points are refused).
std::string readCoordinateFiles(CommandLine& line) {
  for (GivenDesignation& d : line.designations) {
    if (d.inputFile.empty()) continue;
    if (std::string problem = readCoordinateFile(d.inputFile, d.fileSection); !problem.empty()) {
      return problem;
    }
  }
  std::optional<OperationsRequest::BlendWith>& blend = line.operations.blendWith;
  if (blend && blend->namesFile) {
    if (std::string problem = readCoordinateFile(blend->designation, blend->fileSection);
        !problem.empty()) {
      return "--blend: " + problem;
    }
  }
  return "";
}


/// The room for the files computed ahead of the one being written: about this many bytes, and
/// never more than 16 sections a worker, so that the workers seldom wait for the writing.
constexpr std::size_t kBytesAhead = 32u << 20;
constexpr std::size_t kSectionsAheadPerThread = 16;
/// About the bytes a computed section holds per point: its file's text and its numbers.
constexpr std::size_t kBytesPerPoint = 100;

/// The files of one designation, ready to be written, or the refusal that leaves them
/// unwritten (its message naming the designation).
struct ComputedDesignation {
  std::optional<Refusal> refusal;
  std::vector<PendingFile> files;
};

/// Computes one designation's section and the text of its file (and of its drawing).
ComputedDesignation computeDesignation(const CommandLine& line, const Destinations& destinations,
                                       std::size_t i) {
  const GivenDesignation designation = *designationAt(line, i);
  EngineResult result = runEngine(requestFor(line, designation, line.cadFormat != nullptr
                                                                    ? &cadSectionFormat()
                                                                    : nullptr));
  if (result.refusal) {
    result.refusal->message = visibleName(designation.text) + ": " + result.refusal->message;
    return {std::move(result.refusal), {}};
  }
  ComputedDesignation computed;
  const std::string name = destinations.file(i);
  if (line.cadFormat != nullptr) {
    std::string problem = cadSectionText(line, result.section.surfaces, name, result.fileText);
    if (!problem.empty()) {
      return {Refusal{RefusalKind::FileProblem, "", visibleName(designation.text) + ": " + problem},
              {}};
    }
  }
  std::string report = reportLine(
      name, designation, line.cadFormat ? line.cadFormat->name : line.format->name, result);
  if (line.summary) {
    report += "\n" + sourceName(designation) + ": " +
              propertiesLine(measuredProperties(result.section));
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

int exitStatusOf(RefusalKind kind) {
  return kind == RefusalKind::OutOfMemory ? kFileNotWritten : kUsageError;
}

std::string takeEpplerCases(std::string_view answers, CommandLine& line) {
  if (!line.format->takesEpplerCases) return "";
  std::string refusal;
  line.epplerCases = epplerCasesFromText(answers, refusal);
  return refusal;
}

std::optional<Refusal> takeEpplerCases(std::string_view name, std::string_view answers,
                                       CommandLine& line, const Spelling& spelling) {
  const std::string reason = takeEpplerCases(answers, line);
  if (reason.empty()) return std::nullopt;
  const OptionRow& row = optionRow(OptionId::EpplerCases);
  return Refusal{RefusalKind::FileProblem, row.name, spelling.file(row, name) + ": " + reason};
}

std::string checkFileName(const FormatRow& format, const std::string& name) {
  if (acceptsFileName(format, name)) return "";
  return std::string(format.fileNameRule->requirement) + ": " + visibleName(name);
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
  const auto refused = [&](const Refusal& refusal) {
    if (exitStatusOf(refusal.kind) == kUsageError) return usageError(refusal.message);
    say(refusal.message);
    return exitStatusOf(refusal.kind);
  };
  ParsedArguments parsed = parseArguments(arguments);
  if (!parsed.commandLine) return refused(*parsed.refusal);
  // Moved, not copied: the designations given are held once.
  CommandLine line = std::move(*parsed.commandLine);
  if (line.action == CommandLine::Action::Help) return writeText(usageText(line.helpTopic));
  if (line.action == CommandLine::Action::Version) return writeText(versionText());
  setLockWaitLimit(line.lockWaitSeconds);
  if (line.format->holdsManySections) {
    if (!line.stationsFile.empty()) {
      if (std::optional<Refusal> refusal = readStations(line.stationsFile, line.stations)) {
        return refused(*refusal);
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
    if (std::optional<Refusal> refusal = readStations(line.stationsFile, line.stations)) {
      return refused(*refusal);
    }
  }
  if (!line.epplerCasesFile.empty()) {
    if (std::optional<Refusal> refusal = readEpplerCases(line)) return refused(*refusal);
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
  const std::size_t count = designationCount(line);
  for (std::size_t i = 0; i < count; ++i) {
    const GivenDesignation designation = *designationAt(line, i);
    if (!designation.inputFile.empty()) continue;
    const std::string problem =
        digitsProblem(designation.parsed.family, designation.parsed.digits);
    if (!problem.empty()) return usageError(visibleName(designation.text) + ": " + problem);
  }
  ComputedDesignation first = computeDesignation(line, destinations, 0);
  if (first.refusal) return refused(*first.refusal);
  // Every name is checked before the first file is written; a folder named for the files is
  // made first, so that the check sees it, and removed again when the run fails.
  std::vector<std::string> made;
  const auto failed = [&made](const std::string& refusal) {
    say(refusal);
    removeFoldersMade(made);
    return kFileNotWritten;
  };
  for (const std::string& destination : {line.output, line.plot}) {
    if (!destination.ends_with('/')) continue;
    if (std::string refusal = makeFolderFor(destination, made); !refusal.empty()) {
      return failed(refusal);
    }
  }
  // The files' folder and the drawings' are each looked at once, not once a name.
  std::optional<FolderVerdict> filesFolder, drawingsFolder;
  for (std::size_t i = 0; i < count; ++i) {
    for (const bool drawing : {false, true}) {
      if (drawing && !destinations.hasDrawings()) continue;
      const std::string name = drawing ? destinations.drawing(i) : destinations.file(i);
      if (name == "-") continue;
      std::optional<FolderVerdict>& folder = drawing ? drawingsFolder : filesFolder;
      if (std::string reason = checkOutputName(name, folder); !reason.empty()) {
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
    if (computed.refusal) {
      say(computed.refusal->message + "; found once this section was computed: " +
          std::to_string(written) + (written == 1 ? " file" : " files") +
          " before it stay written, none from it on is written");
      status = kFileNotWritten;
      return false;
    }
    for (const PendingFile& file : computed.files) {
      if (std::string refusal = writeFile(file); !refusal.empty()) {
        say(refusal);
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
  const std::size_t rest = count - 1;
  const SweepShape shape = sweepShape(line, rest);
  computeInOrder<ComputedDesignation>(
      rest, shape.workers, shape.window,
      [&](std::size_t i) {
        // The engine reports its own want of memory; the texts around it may run short too.
        try {
          return computeDesignation(line, destinations, i + 1);
        } catch (const std::bad_alloc&) {
          return ComputedDesignation{
              Refusal{RefusalKind::OutOfMemory, "",
                      visibleName(designationText(line, i + 1)) + ": not enough memory"},
              {}};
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
