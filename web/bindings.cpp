// The engine's calls as the page sees them (embind): plain JavaScript values in and out, no
// browser code in the engine itself. The page's choices are read by the command line's rules for
// its options, so that every refusal reads as the command line's and every file matches it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_names.h"
#include "driver/eppler_cases.h"
#include "driver/format_table.h"
#include "engine/designation.h"
#include "engine/engine.h"
#include "preview/svg_plot.h"
#include "stations/station_text.h"
#include "writers/number_format.h"

namespace {

using emscripten::val;
using namespace kestrel;

/// Largest count of output points the command line takes.
constexpr std::size_t kLargestPointCount = 1000000;

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<std::size_t> wholeNumber(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<float> realNumber(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// The designation as the command line reads it, or its message.
std::optional<ParsedDesignation> designationOf(const std::string& text, std::string& error) {
  std::optional<ParsedDesignation> parsed = parseDesignation(text);
  if (!parsed) error = quoted(text) + " is not a designation; " + kDesignationForms;
  return parsed;
}

/// The page's choices read by the command line's rules for its options, with its messages; an
/// empty text keeps the option's default.
struct Choices {
  ParsedDesignation designation;
  StationChoice stations;
  bool redistribute = true;
  Frame frame = Frame::Chord;
  const FormatRow* format = formatByName("led");
  IsesDomain ises;
};

std::string readChoices(const val& request, Choices& c) {
  const auto text = [&](const char* field) { return request[field].as<std::string>(); };
  std::string error;
  const std::optional<ParsedDesignation> designation = designationOf(text("designation"), error);
  if (!designation) return error;
  c.designation = *designation;

  if (const std::string points = text("points"); !points.empty()) {
    const std::optional<std::size_t> count = wholeNumber(points);
    if (!count || *count < 2 || *count > kLargestPointCount) {
      return "--points: " + quoted(points) + " is not a whole number from 2 to " +
             std::to_string(kLargestPointCount);
    }
    c.stations.count = *count;
  }
  if (const std::string spacing = text("spacing"); !spacing.empty()) {
    const char* const names[] = {"equal", "half-cosine-le", "half-cosine-te", "cosine"};
    const auto* name = std::find(std::begin(names), std::end(names), spacing);
    if (name == std::end(names)) {
      return "--spacing: " + quoted(spacing) + " is none of equal, half-cosine-le, half-cosine-te, cosine (or 1 to 4)";
    }
    c.stations.spacing = static_cast<float>(name - std::begin(names) + 1);
  }
  c.redistribute = request["redistribution"].as<bool>();
  if (const std::string frame = text("frame"); frame == "naca") {
    c.frame = Frame::Naca;
  } else if (!frame.empty() && frame != "chord") {
    return "--frame: " + quoted(frame) + " is neither chord nor naca";
  }
  if (const std::string a = text("a"); !a.empty()) {
    const std::optional<float> value = realNumber(a);
    if (!value || *value < 0.0f || *value > 1.0f) return "--mean-line-a: " + quoted(a) + " is not from 0 to 1";
    c.designation.digits.meanLineA = *value;
  }
  if (const std::string format = text("format"); !format.empty()) {
    c.format = formatByName(format);
    if (c.format == nullptr) {
      std::string names;
      for (const FormatRow& row : formatRows()) names += std::string(names.empty() ? "" : ", ") + row.name;
      return "--format: " + quoted(format) + " is none of " + names + " (or 1 to 7)";
    }
  }
  const auto length = [&](const char* name, float& value) -> std::string {
    const std::string typed = text(name);
    if (typed.empty()) return "";
    const std::optional<float> number = realNumber(typed);
    if (!number || !(*number > 0.0f)) return std::string("--") + name + ": " + quoted(typed) + " is not a length above 0";
    value = *number;
    return "";
  };
  if (std::string problem = length("upstream", c.ises.upstream); !problem.empty()) return problem;
  if (std::string problem = length("downstream", c.ises.downstream); !problem.empty()) return problem;
  if (const std::string mach = text("mach"); !mach.empty()) {
    const std::optional<float> value = realNumber(mach);
    // The domain width 6 / sqrt(1 - M^2) needs |M| < 1.
    if (!value || !(std::fabs(*value) < 1.0f)) return "--mach: " + quoted(mach) + " is not between -1 and 1";
    c.ises.mach = *value;
  }
  return "";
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

/// Reads a station file's bytes into the choice, by the program's station-file rules; "" or
/// why they cannot be used, as the command line says it.
std::string readStations(const std::string& name, const std::string& bytes, StationChoice& stations) {
  const std::string problem = parseStationText(bytes, kLargestPointCount, stations.given);
  return problem.empty() ? "" : "--stations " + name + ": " + problem;
}

/// One answer a line, as a file of answers holds them: CR LF or LF, and no empty answer after
/// the last line end.
std::vector<std::string> answerLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

/// A chord-unit value as the drawing writes it: seven decimals, no padding.
std::string chordUnits(float value) {
  const std::string field = formatField(value, NumberField{2, 7, true});
  return field.substr(field.find_first_not_of(' '));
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

/// {ok, family, name} or {ok: false, error} for the designation field's text.
val checkDesignation(const std::string& text) {
  val result = val::object();
  std::string error;
  const std::optional<ParsedDesignation> designation = designationOf(text, error);
  result.set("ok", designation.has_value());
  if (!designation) {
    result.set("error", error);
    return result;
  }
  result.set("family", designation->family);
  result.set("name", designationName(*designation));
  return result;
}

/// The section, its file and its drawing for the page's choices, or {error}.
val generate(const val& request) {
  Choices choices;
  if (std::string problem = readChoices(request, choices); !problem.empty()) return failure(problem);
  if (!request["stationFile"].isNull()) {
    const std::string problem = readStations(request["stationFileName"].as<std::string>(),
                                             bytesOf(request["stationFile"]), choices.stations);
    if (!problem.empty()) return failure(problem);
  }

  FormatOptions options;
  options.ises = choices.ises;
  if (const std::string answers = request["epplerCases"].as<std::string>();
      std::string_view(choices.format->name) == "eppler" && !answers.empty()) {
    std::string problem;
    options.epplerCases = epplerCasesFromAnswers(answerLines(answers), problem);
    if (!problem.empty()) return failure("Eppler cases: " + problem);
  }

  SectionRequest engineRequest;
  engineRequest.family = choices.designation.family;
  engineRequest.digits = choices.designation.digits;
  engineRequest.stations = choices.stations;
  engineRequest.redistribute = choices.redistribute;
  engineRequest.frame = choices.frame;
  engineRequest.format = choices.format;
  engineRequest.options = options;
  const EngineResult engineResult = runEngine(engineRequest);
  if (!engineResult.error.empty()) {
    return failure(request["designation"].as<std::string>() + ": " + engineResult.error);
  }

  const ParsedDesignation& designation = choices.designation;
  val result = val::object();
  result.set("fileBytes", byteArrayOf(engineResult.fileText));
  result.set("fileName", defaultFileName(designation, choices.format->extension));
  result.set("svg", svgPlot(engineResult.section));
  result.set("svgName", defaultFileName(designation, "svg"));
  result.set("title", designationName(designation));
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

}  // namespace

EMSCRIPTEN_BINDINGS(kestrel) {
  emscripten::function("checkDesignation", &checkDesignation);
  emscripten::function("generate", &generate);
  emscripten::function("formats", &formats);
}
