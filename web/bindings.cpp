// The engine's calls as the page sees them (embind): plain JavaScript values in and out, no
// browser code in the engine itself. The page's choices go to the request builder the command
// line uses, so that every file matches the command line's; a refusal names the option the page
// marks, and names each option by its field's label, as the page shows it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "catalogue/options.h"
#include "cli/file_names.h"
#include "cli/run.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "engine/engine.h"
#include "files/coordinate_file.h"
#include "preview/svg_plot.h"
#include "stations/station_text.h"
#include "surfaces/section_properties.h"
#include "writers/decimal_text.h"
#include "writers/extruded_stl.h"

namespace {

using emscripten::val;
using namespace kestrel;

// ----- The options named by their fields' labels

/// The label of each option's field, by the option's name, as the page gave them last.
std::map<std::string, std::string>& fieldLabels() {
  static std::map<std::string, std::string> labels;
  return labels;
}

/// An option as the page names it: its field's label, or the command line's name for an
/// option the page has no field for.
std::string labelOf(const OptionRow& row) {
  const auto found = fieldLabels().find(row.name);
  return found != fieldLabels().end() ? found->second : std::string("--") + row.name;
}

std::string labelSetting(const OptionRow& row, std::string_view value) {
  return labelOf(row) + " " + std::string(value);
}

/// A file stands beside its field: its name says which.
std::string labelFile(const OptionRow&, std::string_view name) { return std::string(name); }

const Spelling& pageSpelling() {
  static const Spelling spelling{labelOf, labelOf, labelSetting, labelOf, labelFile};
  return spelling;
}

/// The message with each "--name" of an option that has a field as that field's label: the
/// operations and fits name their options in their own messages.
std::string withLabels(std::string message) {
  for (const auto& [name, label] : fieldLabels()) {
    const std::string option = "--" + name;
    std::size_t at = 0;
    while ((at = message.find(option, at)) != std::string::npos) {
      const std::size_t end = at + option.size();
      const bool whole = end == message.size() ||
                         !(std::isalnum(static_cast<unsigned char>(message[end])) || message[end] == '-');
      if (!whole) {
        at = end;
        continue;
      }
      message.replace(at, option.size(), label);
      at += label.size();
    }
  }
  return message;
}

/// Takes the labels the page names its options' fields by: {name: label}.
void takeLabels(const val& labels) {
  if (labels.isUndefined() || labels.isNull()) return;
  const val names = val::global("Object").call<val>("keys", labels);
  const auto count = names["length"].as<std::size_t>();
  fieldLabels().clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = names[i].as<std::string>();
    fieldLabels()[name] = labels[name].as<std::string>();
  }
}

/// The page's choices as settings: each entry of `options` with a value (an empty text leaves
/// that option out, so its default holds) and each of `flags`. The page names its controls
/// after the options, so an option new to the table needs no change here; it gives only the
/// fields that differ from their defaults, as a command line leaves out what it does not ask
/// for.
Settings settingsOf(const val& request) {
  Settings settings;
  const val options = request["options"];
  const val names = val::global("Object").call<val>("keys", options);
  const auto count = names["length"].as<std::size_t>();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = names[i].as<std::string>();
    const std::string value = options[name].as<std::string>();
    if (!value.empty()) settings.emplace_back(name, value);
  }
  const val flags = request["flags"];
  const auto flagCount = flags["length"].as<std::size_t>();
  for (std::size_t i = 0; i < flagCount; ++i) settings.emplace_back(flags[i].as<std::string>(), "");
  if (!request["stationFile"].isNull()) {
    settings.emplace_back(optionRow(OptionId::Stations).name,
                          request["stationFileName"].as<std::string>());
  }
  if (!request["redistribution"].as<bool>()) {
    settings.emplace_back(optionRow(OptionId::NoRedistribution).name, "");
  }
  return settings;
}

/// The bytes of a JavaScript Uint8Array.
std::string bytesOf(const val& array) {
  std::string bytes(array["length"].as<std::size_t>(), '\0');
  val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
  return bytes;
}

/// A new JavaScript Blob with the text's bytes, exactly, copied straight from the module's
/// memory: a large file never stands in JavaScript's own memory as well.
val blobOf(const std::string& text, const char* type) {
  val parts = val::array();
  parts.call<void>("push", val(emscripten::typed_memory_view(text.size(), text.data())));
  val options = val::object();
  options.set("type", std::string(type));
  return val::global("Blob").new_(parts, options);
}

/// The last section whose file was asked for, with its format and the format's options: its
/// file and its drawing are written when they are downloaded, not with every change.
struct LastSection {
  FinishedSection section;
  const FormatRow* format = nullptr;
  FormatOptions options;
};

LastSection& lastSection() {
  static LastSection last;
  return last;
}

/// The stations the page shows: every one up to `most`, otherwise `most` of them evenly spread
/// by index, the first and the last among them. The files always hold every station.
std::vector<std::size_t> shownStations(std::size_t count, std::size_t most) {
  std::vector<std::size_t> shown;
  if (count <= most || most < 2) {
    for (std::size_t i = 0; i < count; ++i) shown.push_back(i);
    return shown;
  }
  for (std::size_t k = 0; k < most; ++k) shown.push_back(k * (count - 1) / (most - 1));
  return shown;
}

/// A coordinate of the section as its Selig file writes it: a float's seven decimals, or a
/// double point with the decimals it is known to.
class ShownNumbers {
 public:
  explicit ShownNumbers(const FinishedSection& section)
      : section_(section), text_(coordinateTextOf(section)) {}
  /// The value at index i of one surface coordinate, by its member in each number type.
  std::string operator()(std::vector<float> Surfaces::*single,
                         std::vector<double> PreciseSurfaces::*precise, std::size_t i) const {
    if (!section_.precise) return chordUnits((section_.surfaces.*single)[i]);
    std::string text;
    text_.append(text, ((*section_.precise).*precise)[i]);
    return text;
  }

 private:
  const FinishedSection& section_;
  CoordinateText text_;
};

/// One line per shown station: its number from 1, upper x, upper y, lower x, lower y,
/// separated by tabs; a surface with fewer points (a coordinate file's may have) leaves its
/// cells of the later rows empty.
std::string coordinateTable(const FinishedSection& section, const std::vector<std::size_t>& shown) {
  const ShownNumbers number(section);
  std::string table;
  const Surfaces& s = section.surfaces;
  const auto cells = [&](bool upper, std::size_t i) {
    if (i >= (upper ? s.upperX.size() : s.lowerX.size())) return std::string("\t");
    return upper ? number(&Surfaces::upperX, &PreciseSurfaces::upperX, i) + '\t' +
                       number(&Surfaces::upperY, &PreciseSurfaces::upperY, i)
                 : number(&Surfaces::lowerX, &PreciseSurfaces::lowerX, i) + '\t' +
                       number(&Surfaces::lowerY, &PreciseSurfaces::lowerY, i);
  };
  for (std::size_t i : shown) {
    table += std::to_string(i + 1) + '\t' + cells(true, i) + '\t' + cells(false, i) + '\n';
  }
  return table;
}

/// The shown points of the outline as an SVG points list, in the drawing's order: from the
/// upper trailing edge over the nose (shared by both surfaces) to the lower trailing edge.
std::string outlinePoints(const FinishedSection& section, const std::vector<std::size_t>& upper,
                          const std::vector<std::size_t>& lower) {
  const ShownNumbers number(section);
  std::string points;
  const auto add = [&](bool onUpper, std::size_t i) {
    if (!points.empty()) points += ' ';
    points += onUpper ? number(&Surfaces::upperX, &PreciseSurfaces::upperX, i) + "," +
                            number(&Surfaces::upperY, &PreciseSurfaces::upperY, i)
                      : number(&Surfaces::lowerX, &PreciseSurfaces::lowerX, i) + "," +
                            number(&Surfaces::lowerY, &PreciseSurfaces::lowerY, i);
  };
  for (std::size_t k = upper.size(); k-- > 0;) add(true, upper[k]);
  for (std::size_t k = 1; k < lower.size(); ++k) add(false, lower[k]);
  return points;
}

/// The engine's mean line at most `most` of its points, as an SVG points list.
std::string meanLinePoints(const Surfaces& s, std::size_t most) {
  const MeanLine line = meanLineOf(s);
  std::string points;
  for (std::size_t i : shownStations(line.x.size(), most)) {
    if (!points.empty()) points += ' ';
    points += chordUnits(line.x[i]) + "," + chordUnits(line.y[i]);
  }
  return points;
}

/// The measured properties as the json format names them, [{key, value}], each value the
/// shortest text that reads back as the engine's number (as that format writes it: a double
/// where the section's points are doubles, a float otherwise).
val propertiesOf(const FinishedSection& section) {
  const SectionProperties p = measuredProperties(section);
  const std::pair<const char*, double> measured[] = {
      {"thickness_ratio", p.thicknessRatio},
      {"thickness_position", p.thicknessPosition},
      {"max_camber", p.maxCamber},
      {"camber_position", p.camberPosition},
      {"leading_edge_radius", p.leadingEdgeRadius},
      {"trailing_edge_thickness", p.trailingEdgeThickness},
      {"trailing_edge_angle_degrees", p.trailingEdgeAngle},
      {"area", p.area},
  };
  val list = val::array();
  for (const auto& [key, value] : measured) {
    std::string text;
    if (section.precise) {
      appendShortest(text, value);
    } else {
      appendShortest(text, static_cast<float>(value));
    }
    val property = val::object();
    property.set("key", std::string(key));
    property.set("value", text);
    list.call<void>("push", property);
  }
  return list;
}

/// [foremost x, aftmost x, lowest y, highest y] of every point of the section.
val extentOf(const Surfaces& s) {
  float lowest = s.upperY.front(), highest = lowest, foremost = s.upperX.front(), aftmost = foremost;
  for (const auto* ys : {&s.upperY, &s.lowerY}) {
    for (float y : *ys) lowest = std::min(lowest, y), highest = std::max(highest, y);
  }
  for (const auto* xs : {&s.upperX, &s.lowerX}) {
    for (float x : *xs) foremost = std::min(foremost, x), aftmost = std::max(aftmost, x);
  }
  val extent = val::array();
  for (float value : {foremost, aftmost, lowest, highest}) extent.call<void>("push", value);
  return extent;
}

/// {error, field}: the refusal's message, its options named as the page names them, and the
/// option or field it is about ("" for none).
val failure(const Refusal& refusal) {
  val result = val::object();
  result.set("error", withLabels(refusal.message));
  result.set("field", refusal.subject);
  return result;
}

bool given(const val& value) { return !value.isUndefined() && !value.isNull(); }

/// The request of the page's choices for its designation, or for its coordinate file (whose
/// name stands for it) when one is given.
BuiltRequest builtRequest(const val& request) {
  if (!given(request["coordinateFile"])) {
    return sweepFrom(settingsOf(request), {request["designation"].as<std::string>()},
                     pageSpelling());
  }
  RequestBuilder builder(pageSpelling());
  for (const auto& [name, value] : settingsOf(request)) {
    const OptionRow* row = optionByName(name);
    if (row == nullptr) {
      return {std::nullopt, Refusal{RefusalKind::UnknownOption, name, "unknown option " + name}};
    }
    if (std::optional<Refusal> refusal = builder.take(*row, value)) return {std::nullopt, refusal};
  }
  builder.takeCoordinateFile(request["coordinateFileName"].as<std::string>());
  return builder.finish();
}

/// Reads the page's coordinate file into the designation's section; nothing or the refusal,
/// which names the file and stands beside the file's field.
std::optional<Refusal> readCoordinateFile(const val& request, GivenDesignation& designation) {
  const val bytes = request["coordinateFile"];
  auto section = std::make_shared<FileSection>();
  // The bound holds before the bytes are copied into the module's memory.
  std::string problem = bytes["length"].as<std::size_t>() > kLargestCoordinateFileBytes
                            ? tooLargeReason()
                            : readFileSectionText(bytesOf(bytes), *section);
  if (!problem.empty()) {
    return Refusal{RefusalKind::FileProblem, optionRow(OptionId::Input).name,
                   designation.inputFile + ": " + problem};
  }
  if (section->name.empty()) section->name = defaultFileNameOfInput(designation.inputFile, "");
  if (section->name.ends_with('.')) section->name.pop_back();
  designation.fileSection = std::move(section);
  return std::nullopt;
}

/// The default name of the section's file with the extension, as the command line names it.
std::string fileNameOf(const GivenDesignation& designation, const std::string& extension) {
  return designation.inputFile.empty() ? defaultFileName(designation.parsed, extension)
                                       : defaultFileNameOfInput(designation.inputFile, extension);
}

/// The section, its file and its drawing for the page's choices, or {error} with the command
/// line's message.
val generate(const val& request) {
  takeLabels(request["labels"]);
  BuiltRequest built = builtRequest(request);
  if (!built.request) return failure(*built.refusal);
  SweepRequest& line = *built.request;
  GivenDesignation& designation = line.designations.front();
  if (!designation.inputFile.empty()) {
    if (std::optional<Refusal> refusal = readCoordinateFile(request, designation)) {
      return failure(*refusal);
    }
  }
  if (!request["stationFile"].isNull()) {
    if (std::optional<Refusal> refusal = takeStationText(
            line, line.stationsFile, bytesOf(request["stationFile"]), pageSpelling())) {
      return failure(*refusal);
    }
  }
  if (const std::string answers = request["epplerCases"].as<std::string>(); !answers.empty()) {
    const std::string reason = takeEpplerCases(answers, line);
    // The answers stand in the page's own box, whose refusals go with the run's.
    if (!reason.empty()) return failure({RefusalKind::FileProblem, "", "Eppler cases: " + reason});
  }
  SectionRequest sectionRequest = requestFor(line, designation);
  // The fields are checked now, so that a refusal shows at once; the text waits for the
  // download. A section only compared with is drawn, not written: no format's fields apply.
  const bool files = request["files"].as<bool>();
  sectionRequest.writeText = false;
  sectionRequest.checkFields = files;
  EngineResult engineResult = runEngine(sectionRequest);
  if (engineResult.refusal) {
    Refusal& refusal = *engineResult.refusal;
    // An operation's refusal begins with its option: it stands beside that option's field.
    if (refusal.subject.empty() && refusal.message.starts_with("--")) {
      const std::string name = refusal.message.substr(2, refusal.message.find(':') - 2);
      if (optionByName(name) != nullptr) refusal.subject = name;
    }
    refusal.message = designation.text + ": " + refusal.message;
    return failure(*engineResult.refusal);
  }

  const Surfaces& surfaces = engineResult.section.surfaces;
  const auto most = request["shownStations"].as<std::size_t>();
  const std::vector<std::size_t> upper = shownStations(surfaces.upperX.size(), most);
  const std::vector<std::size_t> lower = shownStations(surfaces.lowerX.size(), most);
  val result = val::object();
  if (files) {
    result.set("fileName", fileNameOf(designation, line.format->extension));
    result.set("svgName", fileNameOf(designation, "svg"));
  }
  result.set("title", designation.fileSection ? designation.fileSection->name
                                              : designationName(designation.parsed));
  result.set("table", coordinateTable(engineResult.section,
                                      upper.size() >= lower.size() ? upper : lower));
  result.set("outline", outlinePoints(engineResult.section, upper, lower));
  result.set("meanLine", meanLinePoints(surfaces, most));
  result.set("properties", propertiesOf(engineResult.section));
  result.set("extent", extentOf(surfaces));
  result.set("pointsPerSurface", surfaces.upperX.size());
  result.set("pointsLower", surfaces.lowerX.size());
  result.set("shownPerSurface", upper.size());
  result.set("shownLower", lower.size());
  result.set("atTableStations", engineResult.atTableStations);
  if (files) {
    const FormatRow* format = sectionRequest.format != nullptr ? sectionRequest.format : &defaultFormat();
    lastSection() = {std::move(engineResult.section), format, sectionRequest.options};
  }
  return result;
}

/// The file of the last section whose file was asked for, as the command line writes it.
val lastFile() {
  const LastSection& last = lastSection();
  return blobOf(last.format->writer(last.section, last.options), "application/octet-stream");
}

/// The drawing (as `kestrel --plot` writes it, with --plot-mean-line when `meanLine`) of the
/// last section whose file was asked for.
val lastDrawing(bool meanLine) {
  return blobOf(svgPlot(lastSection().section, SvgOptions{meanLine}), "image/svg+xml");
}

/// The binary STL of the last section whose file was asked for, extruded by `span` in the
/// section's units: {file} or {error} with the reason.
val lastExtrusion(double span) {
  std::string problem;
  const std::optional<std::string> stl = writeExtrudedStl(lastSection().section, span, problem);
  val result = val::object();
  if (stl) {
    result.set("file", blobOf(*stl, "model/stl"));
  } else {
    result.set("error", "STL (extruded): " + problem);
  }
  return result;
}

/// The family of the designation (6 for the 6- and 6A-series), or 0 when the text is none.
int designationFamily(const std::string& text) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(text);
  return parsed ? static_cast<int>(parsed->family) : 0;
}

/// The name of an option's kind, as the page builds a field for it.
const char* kindName(OptionKind kind) {
  switch (kind) {
    case OptionKind::Count: return "count";
    case OptionKind::Number: return "number";
    case OptionKind::Choice: return "choice";
    case OptionKind::File: return "file";
    case OptionKind::Flag: return "flag";
    case OptionKind::Pair: return "pair";
  }
  return "";
}

/// [{name, formats, group, kind, valueName, help, frame, frameReason}] of every option the page
/// takes, in the table's order: the page shows a control only for the options listed, a
/// format's controls only with the formats named (an empty list: every format), and a frame's
/// only in that frame ("" for every frame). The operations' fields are made from these rows.
val options() {
  val list = val::array();
  for (const OptionRow& row : optionRows()) {
    if ((row.frontEnds & kPage) == 0) continue;
    val formats = val::array();
    for (const FormatRow& format : formatRows()) {
      if (row.formats != nullptr && format.*row.formats) {
        formats.call<void>("push", std::string(format.name));
      }
    }
    val option = val::object();
    option.set("name", std::string(row.name));
    option.set("formats", formats);
    option.set("group", std::string(row.group));
    option.set("kind", std::string(kindName(row.kind)));
    option.set("valueName", std::string(row.valueName));
    option.set("help", std::string(row.help));
    option.set("frame", row.frame ? std::string(frameName(*row.frame)) : std::string());
    option.set("frameReason", std::string(row.frameReason != nullptr ? row.frameReason : ""));
    list.call<void>("push", option);
  }
  return list;
}

/// [{name, extension}] of every format of one section's file, in the command line's order (a
/// dataset of many sections is the command line's own).
val formats() {
  val list = val::array();
  for (const FormatRow& row : formatRows()) {
    if (row.holdsManySections) continue;
    val format = val::object();
    format.set("name", std::string(row.name));
    format.set("extension", std::string(row.extension));
    list.call<void>("push", format);
  }
  return list;
}

/// The example designations of the family rows' form lines, as the page's help shows them.
val examples() {
  val list = val::array();
  for (const std::string& example : designationExamples()) list.call<void>("push", example);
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
/// (n, s, f, frame; the ISES domain and Mach number), and the largest coordinate file read.
val defaults() {
  val standard = val::object();
  standard.set("n", std::to_string(kDefaultPointCount));
  standard.set("s", std::string(spacingForNumber(kDefaultSpacing)->name));
  standard.set("f", std::string(defaultFormat().name));
  standard.set("frame", std::string(frameName(kDefaultFrame)));
  standard.set("upstream", compactNumber(kDefaultIsesDomain.upstream));
  standard.set("downstream", compactNumber(kDefaultIsesDomain.downstream));
  standard.set("mach", compactNumber(kDefaultIsesDomain.mach));
  standard.set("largestCoordinateFile", static_cast<double>(kLargestCoordinateFileBytes));
  return standard;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kestrel) {
  emscripten::function("generate", &generate);
  emscripten::function("formats", &formats);
  emscripten::function("options", &options);
  emscripten::function("examples", &examples);
  emscripten::function("lastFile", &lastFile);
  emscripten::function("lastDrawing", &lastDrawing);
  emscripten::function("lastExtrusion", &lastExtrusion);
  emscripten::function("designationFamily", &designationFamily);
  emscripten::function("spacings", &spacings);
  emscripten::function("frames", &frames);
  emscripten::function("defaults", &defaults);
}
