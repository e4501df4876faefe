// The engine's calls as the page sees them (embind): plain JavaScript values in and out, no
// browser code in the engine itself. The page's choices go through the command line's own
// argument reader, so that every refusal reads as the command line's and every file matches it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "cli/arguments.h"
#include "cli/file_names.h"
#include "cli/run.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "preview/svg_plot.h"
#include "stations/station_text.h"

namespace {

using emscripten::val;
using namespace kestrel;

/// The page's choices as command-line arguments; an empty text leaves that option out, so the
/// command line's default holds.
std::vector<std::string> argumentsOf(const val& request) {
  std::vector<std::string> arguments;
  const auto option = [&](const char* name, const char* field) {
    const std::string value = request[field].as<std::string>();
    if (!value.empty()) arguments.push_back(std::string("--") + name + "=" + value);
  };
  // A field left at its default says nothing, as an option left out of a command line: the
  // stations of a section kept as computed are no error until the user asks for others.
  const auto changed = [&](const char* name, const char* field, const std::string& fallback) {
    if (request[field].as<std::string>() != fallback) option(name, field);
  };
  if (request["stationFile"].isNull()) {
    changed("points", "points", std::to_string(kDefaultPointCount));
    changed("spacing", "spacing", spacingForNumber(kDefaultSpacing)->name);
  } else {
    arguments.push_back("--stations=" + request["stationFileName"].as<std::string>());
  }
  if (!request["redistribution"].as<bool>()) arguments.push_back("--no-redistribution");
  option("frame", "frame");
  option("mean-line-a", "a");
  option("format", "format");
  option("upstream", "upstream");
  option("downstream", "downstream");
  option("mach", "mach");
  // Whatever the designation field holds is a designation, even when it begins with '-'.
  arguments.push_back("--");
  arguments.push_back(request["designation"].as<std::string>());
  return arguments;
}


/// The bytes of a JavaScript Uint8Array.
std::string bytesOf(const val& array) {
  std::string bytes(array["length"].as<std::size_t>(), '\0');
  val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
  return bytes;
}

/// A new JavaScript Uint8Array with the text's bytes, exactly.
val byteArrayOf(const std::string& text) {
  const val view(emscripten::typed_memory_view(text.size(), text.data()));
  return val::global("Uint8Array").new_(view);
}

/// One line per station: upper x, upper y, lower x, lower y, separated by tabs.
std::string coordinateTable(const Surfaces& s) {
  std::string table;
  for (std::size_t i = 0; i < s.size(); ++i) {
    table += chordUnits(s.upperX[i]) + '\t' + chordUnits(s.upperY[i]) + '\t' +
             chordUnits(s.lowerX[i]) + '\t' + chordUnits(s.lowerY[i]) + '\n';
  }
  return table;
}

val failure(const std::string& message) {
  val result = val::object();
  result.set("error", message);
  return result;
}

/// {ok, family, name} or {ok: false, error} for the designation field's text, by the command
/// line's rules.
val checkDesignation(const std::string& text) {
  val result = val::object();
  const ParsedArguments parsed = parseArguments({"--", text});
  result.set("ok", parsed.commandLine.has_value());
  if (!parsed.commandLine) {
    result.set("error", parsed.error);
    return result;
  }
  const ParsedDesignation& designation = parsed.commandLine->designations.front().parsed;
  result.set("family", designation.family);
  result.set("name", designationName(designation));
  return result;
}

/// The section, its file and its drawing for the page's choices, or {error} with the command
/// line's message.
val generate(const val& request) {
  const ParsedArguments parsed = parseArguments(argumentsOf(request));
  if (!parsed.commandLine) return failure(parsed.error);
  CommandLine line = *parsed.commandLine;
  const CommandLine::Designation& designation = line.designations.front();
  if (!request["stationFile"].isNull()) {
    const std::string problem =
        stationsFromText(line.stationsFile, bytesOf(request["stationFile"]), line.stations);
    if (!problem.empty()) return failure(problem);
  }
  if (const std::string answers = request["epplerCases"].as<std::string>(); !answers.empty()) {
    const std::string problem = takeEpplerCases(answers, line);
    if (!problem.empty()) return failure("Eppler cases: " + problem);
  }
  const EngineResult engineResult = runEngine(requestFor(line, designation.parsed));
  if (!engineResult.error.empty()) return failure(designation.text + ": " + engineResult.error);

  val result = val::object();
  result.set("fileBytes", byteArrayOf(engineResult.fileText));
  result.set("fileName", defaultFileName(designation.parsed, line.format->extension));
  result.set("svg", svgPlot(engineResult.section));
  result.set("svgName", defaultFileName(designation.parsed, "svg"));
  result.set("title", designationName(designation.parsed));
  result.set("table", coordinateTable(engineResult.section.surfaces));
  result.set("pointsPerSurface", engineResult.section.pointCount());
  result.set("atTableStations", engineResult.atTableStations);
  return result;
}

/// [{name, extension}] of every format, in the command line's order.
val formats() {
  val list = val::array();
  for (const FormatRow& row : formatRows()) {
    val format = val::object();
    format.set("name", std::string(row.name));
    format.set("extension", std::string(row.extension));
    list.call<void>("push", format);
  }
  return list;
}

/// [{name, description}] of every spacing the command line takes by name, in menu order.
val spacings() {
  val list = val::array();
  for (const SpacingRow& row : spacingRows()) {
    if (row.name == nullptr) continue;
    val spacing = val::object();
    spacing.set("name", std::string(row.name));
    spacing.set("description", std::string(row.description));
    list.call<void>("push", spacing);
  }
  return list;
}

/// [name] of every frame.
val frames() {
  val list = val::array();
  for (const Frame frame : {Frame::Chord, Frame::Naca}) {
    list.call<void>("push", std::string(frameName(frame)));
  }
  return list;
}

/// The command line's defaults as the page's fields show them, keyed as the page's state is
/// (n, s, f, frame; the ISES domain and Mach number), and the chord's length in the drawing's
/// units.
val defaults() {
  val standard = val::object();
  standard.set("n", std::to_string(kDefaultPointCount));
  standard.set("s", std::string(spacingForNumber(kDefaultSpacing)->name));
  standard.set("f", std::string(defaultFormat().name));
  standard.set("frame", std::string(frameName(kDefaultFrame)));
  standard.set("upstream", compactNumber(kDefaultIsesDomain.upstream));
  standard.set("downstream", compactNumber(kDefaultIsesDomain.downstream));
  standard.set("mach", compactNumber(kDefaultIsesDomain.mach));
  standard.set("drawingChord", kDrawingChord);
  return standard;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kestrel) {
  emscripten::function("checkDesignation", &checkDesignation);
  emscripten::function("generate", &generate);
  emscripten::function("formats", &formats);
  emscripten::function("spacings", &spacings);
  emscripten::function("frames", &frames);
  emscripten::function("defaults", &defaults);
}
