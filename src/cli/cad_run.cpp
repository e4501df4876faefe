#include "cli/cad_run.h"

#include "cad/cad_shapes.h"
#include "cad/wing_table.h"
#include "catalogue/designations.h"
#include "cli/run.h"
#include "console/standard_output.h"
#include "core/visible_text.h"
#include "files/folders.h"
#include "files/output_file.h"
#include "files/scratch_file.h"
#include "files/text_file.h"

namespace kestrel {
namespace {

/// The largest station table read: far more stations than a loft can take.
constexpr std::size_t kLargestWingTable = 1u << 20;

/// The name's last part, or `fallback` for standard output or a name ending in '/'.
std::string baseName(const std::string& name, const std::string& fallback) {
  const std::string base = name.substr(name.find_last_of('/') + 1);
  return name == "-" || base.empty() ? fallback : base;
}

/// Where the wing goes: the table's name with the format's extension, here or in the folder
/// given, or the name given.
std::string wingDestination(const CommandLine& line) {
  if (line.output == "-") return "-";
  std::string stem = baseName(line.wingFile, "wing");
  if (const std::size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) {
    stem.resize(dot);
  }
  const std::string file = stem + "." + line.cadFormat->extension;
  if (line.output.empty()) return file;
  if (line.output.back() == '/') return line.output + file;
  if (isFolder(line.output)) return line.output + "/" + file;
  return line.output;
}

/// The station table's text, read with a bound; "" or why it cannot be read.
std::string readWingTable(const std::string& name, std::string& text) {
  std::string refusal;
  std::string problem = readFilePieces(name, [&](std::string_view piece) {
    if (text.size() + piece.size() > kLargestWingTable) {
      refusal = "it is larger than " + std::to_string(kLargestWingTable) +
                " bytes, more than a table of stations";
      return false;
    }
    text.append(piece);
    return true;
  });
  return problem.empty() ? refusal : problem;
}

/// The placed section of one station, made by the engine as the line's sections are; "" or
/// the station's own message.
std::string stationSection(const CommandLine& line, const WingStation& station,
                           SpanSection& section) {
  // A station's section is a designation; a coordinate file will be read here as well, once
  // sections can be read from files.
  std::optional<ParsedDesignation> parsed = parseDesignation(station.section);
  if (!parsed)
    return "'" + visibleName(station.section) + "' is not a designation; " + designationForms();
  SectionRequest request = requestFor(line, *parsed, &cadSectionFormat());
  request.placement = {station.chord, station.twistDegrees, line.placement.pivot, station.offsetX,
                       station.offsetZ};
  request.writeText = false;
  EngineResult result = runEngine(request);
  if (result.refusal) return visibleName(station.section) + ": " + result.refusal->message;
  section.surfaces = std::move(result.section.surfaces);
  section.span = station.span;
  section.chord = station.chord;
  section.label = stationPlace(station) + " (" + visibleName(station.section) + ")";
  return "";
}

/// The CAD options of the line, its unit among them.
CadOptions cadOptions(const CommandLine& line) {
  CadOptions options = line.cad;
  options.units = line.units;
  return options;
}

std::string loftName(LoftKind loft) {
  return loft == LoftKind::Ruled ? "ruled" : "smooth";
}

}  // namespace

const FormatRow& cadSectionFormat() {
  return *formatByName("json");
}

std::string cadSectionText(const CommandLine& line, const Surfaces& section,
                           const std::string& destination, std::string& text) {
  const std::string scratch =
      baseName(destination, std::string("section.") + line.cadFormat->extension);
  return textThroughScratchFile(
      scratch,
      [&](const std::string& path) {
        return writeSectionCad(section, line.cadFormat->format, cadOptions(line), path);
      },
      text);
}

namespace {

/// The wing of the line written, the folders made for it put in `made`.
WingOutcome writeWing(const CommandLine& line, std::vector<std::string>& made) {
  const std::string table = "--wing " + visibleName(line.wingFile) + ": ";
  const auto refused = [&](const std::string& problem) {
    return WingOutcome{table + problem, true, ""};
  };
  const std::string destination = wingDestination(line);
  if (destination != "-") {
    std::string reason = makeFolderFor(destination, made);
    if (reason.empty()) reason = checkOutputName(destination);
    if (!reason.empty()) {
      return {"cannot write " + visibleName(destination) + ": " + reason, false, ""};
    }
  }
  std::string text;
  if (std::string problem = readWingTable(line.wingFile, text); !problem.empty()) {
    return refused(problem);
  }
  const WingTable stations = parseWingFile(line.wingFile, text);
  if (!stations.error.empty()) return refused(stations.error);

  std::vector<SpanSection> sections(stations.stations.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const WingStation& station = stations.stations[i];
    if (std::string problem = stationSection(line, station, sections[i]); !problem.empty()) {
      return refused(stationPlace(station) + ": " + problem);
    }
  }
  std::string file;
  const std::string problem = textThroughScratchFile(
      baseName(destination, "wing." + std::string(line.cadFormat->extension)),
      [&](const std::string& path) {
        return writeWingCad(sections, line.cadFormat->format, cadOptions(line), path);
      },
      file);
  if (!problem.empty()) return {table + "the wing cannot be made: " + problem, false, ""};
  const std::string reason =
      destination == "-" ? writeStandardOutput(file) : writeOutputFile(destination, file);
  const std::string shown = destination == "-" ? "standard output" : visibleName(destination);
  if (!reason.empty()) return {"cannot write " + shown + ": " + reason, false, ""};
  return {"", false,
          shown + ": wing of " + std::to_string(sections.size()) + " stations, " +
              loftName(line.cad.loft) + " loft, " + line.cadFormat->name + ", " +
              std::to_string(sections.front().surfaces.size()) + " points per surface"};
}

}  // namespace

WingOutcome runWing(const CommandLine& line) {
  // A folder named for the file (a name ending in '/') is made as a section's is, and removed
  // again when no file is written.
  std::vector<std::string> made;
  WingOutcome outcome = writeWing(line, made);
  if (!outcome.error.empty()) removeFoldersMade(made);
  return outcome;
}

}  // namespace kestrel
