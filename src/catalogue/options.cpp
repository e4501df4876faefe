#include "catalogue/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "catalogue/spacings.h"
#include "core/limits.h"
#include "core/number_format.h"
#include "core/number_text.h"
#include "core/visible_text.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

// ----- Reading values

std::optional<std::size_t> wholeNumber(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<float> realNumber(std::string_view text) { return parseNumberText(text); }

std::string quoted(std::string_view text) { return "'" + visibleName(text) + "'"; }

/// Names of formats, spacings and frames are taken in any letter case, as designations are.
std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string pointCount(std::string_view text, std::size_t& count) {
  const std::optional<std::size_t> value = wholeNumber(text);
  if (!value || !isUsablePointCount(static_cast<double>(*value))) {
    return "is not a whole number from 2 to " + std::to_string(kLargestPointCount);
  }
  count = *value;
  return "";
}

std::string positiveLength(std::string_view text, float& length) {
  const std::optional<float> value = realNumber(text);
  if (!value || !(*value > 0.0f)) return "is not a length above 0";
  length = *value;
  return "";
}

std::string finiteNumber(std::string_view text, const char* what, float& number) {
  const std::optional<float> value = realNumber(text);
  if (!value || !std::isfinite(*value)) return std::string("is not ") + what;
  number = *value;
  return "";
}

constexpr const char* kUnits[] = {"mm", "cm", "m", "in"};

// ----- The words of the help texts

std::string pointCounts() { return "2 to " + std::to_string(kLargestPointCount); }
std::string spacingNames() {
  return distributionNames("|") + ", 1-" + std::to_string(lastDistributionNumber());
}
std::string formatNames() {
  std::string names;
  for (const FormatRow& row : formatRows()) names += std::string(names.empty() ? "" : "|") + row.name;
  return names + ", 1-" + std::to_string(lastFormatNumber());
}
std::string frameNames() {
  return std::string(frameName(Frame::Chord)) + "|" + frameName(Frame::Naca);
}
std::string unitNames() {
  std::string names;
  for (const char* unit : kUnits) names += std::string(names.empty() ? "" : "|") + unit;
  return names;
}
std::string zeroToOne() { return "0 to 1"; }
std::string belowOne() { return "|M| < 1"; }

std::string defaultPoints() { return std::to_string(kDefaultPointCount); }
std::string defaultComputationalPoints() { return std::to_string(kDefaultComputationalPointCount); }
std::string defaultSpacing() { return spacingForNumber(kDefaultSpacing)->name; }
std::string defaultFormatName() { return defaultFormat().name; }
std::string defaultFrame() { return frameName(kDefaultFrame); }
std::string defaultUpstream() { return compactNumber(kDefaultIsesDomain.upstream); }
std::string defaultDownstream() { return compactNumber(kDefaultIsesDomain.downstream); }
std::string defaultMach() { return compactNumber(kDefaultIsesDomain.mach); }
std::string defaultMeanLineA() { return compactNumber(DesignationDigits{}.meanLineA); }
std::string defaultChord() { return compactNumber(Placement{}.chord); }
std::string defaultRotate() { return compactNumber(Placement{}.rotateDegrees); }
std::string defaultPivot() { return compactNumber(Placement{}.pivot); }
std::string defaultOffset() {
  return compactNumber(Placement{}.offsetX) + "," + compactNumber(Placement{}.offsetY);
}

bool takesMeanLineA(const FamilyRow& family, const DesignationDigits& digits) {
  return family.usesMeanLineA != nullptr && family.usesMeanLineA(digits);
}

// ----- Where the values land

using Request = SweepRequest;

std::string setPoints(Request& r, std::string_view v) { return pointCount(v, r.stations.count); }
std::string setComputationalPoints(Request& r, std::string_view v) {
  return pointCount(v, r.computationalPoints);
}
std::string setSpacing(Request& r, std::string_view v) {
  if (const SpacingRow* row = distributionByName(lowerCase(v))) {
    r.stations.spacing = row->value;
    return "";
  }
  return "is none of " + distributionNames(", ") + " (or 1 to " +
         std::to_string(lastDistributionNumber()) + ")";
}
std::string setStations(Request& r, std::string_view v) {
  r.stationsFile = v;
  return "";
}
std::string setNoRedistribution(Request& r, std::string_view) {
  r.redistribute = false;
  return "";
}
std::string setMeanLineA(Request& r, std::string_view v) {
  const std::optional<float> a = realNumber(v);
  if (!a || *a < 0.0f || *a > 1.0f) return "is not from 0 to 1";
  r.digitOptions.meanLineA = *a;
  return "";
}
std::string setFormat(Request& r, std::string_view v) {
  if (const FormatRow* row = formatByName(lowerCase(v))) {
    r.format = row;
    return "";
  }
  std::string names;
  for (const FormatRow& row : formatRows()) names += std::string(names.empty() ? "" : ", ") + row.name;
  return "is none of " + names + " (or 1 to " + std::to_string(lastFormatNumber()) + ")";
}
std::string setOutput(Request& r, std::string_view v) {
  r.output = v;
  return "";
}
std::string setUpstream(Request& r, std::string_view v) { return positiveLength(v, r.ises.upstream); }
std::string setDownstream(Request& r, std::string_view v) {
  return positiveLength(v, r.ises.downstream);
}
std::string setMach(Request& r, std::string_view v) {
  const std::optional<float> mach = realNumber(v);
  // The domain width 6 / sqrt(1 - M^2) needs |M| < 1.
  if (!mach || !(std::fabs(*mach) < 1.0f)) return "is not between -1 and 1";
  r.ises.mach = *mach;
  return "";
}
std::string setEpplerCases(Request& r, std::string_view v) {
  r.epplerCasesFile = v;
  return "";
}
std::string setPlot(Request& r, std::string_view v) {
  r.plot = v;
  return "";
}
std::string setFrame(Request& r, std::string_view v) {
  if (const std::optional<Frame> frame = frameByName(lowerCase(v))) {
    r.frame = *frame;
    return "";
  }
  return "is neither " + std::string(frameName(Frame::Chord)) + " nor " + frameName(Frame::Naca);
}
std::string setTrailingEdge(Request& r, std::string_view v) {
  const std::optional<float> thickness = realNumber(v);
  if (v == "closed" || (thickness && *thickness == 0.0f)) {
    r.trailingEdge = {TrailingEdge::Kind::Closed, 0.0f};
    return "";
  }
  // A trailing edge as thick as the chord is long leaves no section to speak of.
  if (!thickness || !(*thickness > 0.0f && *thickness < 1.0f)) {
    return "is neither closed nor a thickness from 0 to 1 (x/c)";
  }
  r.trailingEdge = {TrailingEdge::Kind::Thickness, *thickness};
  return "";
}
std::string setChord(Request& r, std::string_view v) { return positiveLength(v, r.placement.chord); }
std::string setRotate(Request& r, std::string_view v) {
  return finiteNumber(v, "an angle in degrees", r.placement.rotateDegrees);
}
std::string setPivot(Request& r, std::string_view v) {
  return finiteNumber(v, "an x/c on the chord", r.placement.pivot);
}
std::string setOffset(Request& r, std::string_view v) {
  const std::size_t comma = v.find(',');
  if (comma == std::string_view::npos ||
      !finiteNumber(v.substr(0, comma), "", r.placement.offsetX).empty() ||
      !finiteNumber(v.substr(comma + 1), "", r.placement.offsetY).empty()) {
    return "is not DX,DY";
  }
  return "";
}
std::string setPlotMeanLine(Request& r, std::string_view) {
  r.plotMeanLine = true;
  return "";
}
std::string setMeshSize(Request& r, std::string_view v) { return positiveLength(v, r.mesh.size); }
std::string setFarfield(Request& r, std::string_view v) { return positiveLength(v, r.mesh.farfield); }
std::string setFarfieldBox(Request& r, std::string_view) {
  r.mesh.box = true;
  return "";
}
std::string setDxfSpline(Request& r, std::string_view) {
  r.dxfSpline = true;
  return "";
}
std::string setScriptSpline(Request& r, std::string_view) {
  r.scriptSpline = true;
  return "";
}
std::string setUnits(Request& r, std::string_view v) {
  for (const char* unit : kUnits) {
    if (v == unit) {
      r.units = v;
      return "";
    }
  }
  std::string names;
  for (const char* unit : kUnits) names += std::string(names.empty() ? "" : ", ") + unit;
  return "is none of " + names;
}
std::string setWithPoints(Request& r, std::string_view) {
  r.withPoints = true;
  return "";
}
std::string setSummary(Request& r, std::string_view) {
  r.summary = true;
  return "";
}
std::string setQuiet(Request& r, std::string_view) {
  r.quiet = true;
  return "";
}
std::string setHelp(Request& r, std::string_view) {
  r.action = Request::Action::Help;
  return "";
}
std::string setVersion(Request& r, std::string_view) {
  r.action = Request::Action::Version;
  return "";
}

using K = OptionKind;

}  // namespace

// The table. A new option is one row here (and, when it reaches the section, the field of
// the request it lands in and the law or writer that reads it). Rows that apply to a format
// name the format row's yes; rules of several options together stand in the builder below.
const std::vector<OptionRow>& optionRows() {
  static const std::vector<OptionRow> rows = {
      {.name = "points", .shortName = 'n', .kind = K::Count, .valueName = "N",
       .help = "points per surface", .values = pointCounts, .defaultValue = defaultPoints,
       .outputStations = true, .id = OptionId::Points, .set = setPoints},
      {.name = "spacing", .shortName = 's', .kind = K::Choice, .valueName = "S",
       .values = spacingNames, .defaultValue = defaultSpacing,
       .outputStations = true, .id = OptionId::Spacing, .set = setSpacing},
      {.name = "stations", .kind = K::File, .valueName = "FILE",
       .help = "x/c values from a file instead of -n and -s", .outputStations = true,
       .id = OptionId::Stations, .set = setStations},
      {.name = "no-redistribution", .help = "keep the computed points, no refit",
       .frame = Frame::Chord, .frameReason = "the textbook frame has no refit",
       .keyword = "redistribution", .negatedKeyword = true, .id = OptionId::NoRedistribution,
       .set = setNoRedistribution},
      {.name = "computational-points", .kind = K::Count, .valueName = "C",
       .help = "stations before the refit", .values = pointCounts,
       .defaultValue = defaultComputationalPoints, .frame = Frame::Chord,
       .frameReason = "the textbook frame computes at the stations asked for",
       .id = OptionId::ComputationalPoints, .set = setComputationalPoints},
      {.name = "mean-line-a", .kind = K::Number, .valueName = "A",
       .help = "a of the 6-series mean line", .values = zeroToOne,
       .defaultValue = defaultMeanLineA, .families = takesMeanLineA,
       .familiesText = "6-series sections with a mean line (65-212)", .set = setMeanLineA,
       .digit = &DesignationDigits::meanLineA},
      {.name = "frame", .kind = K::Choice, .valueName = "F",
       .help = "refit, or the textbook construction", .values = frameNames,
       .defaultValue = defaultFrame, .id = OptionId::Frame, .set = setFrame},
      {.name = "te", .kind = K::Number, .valueName = "closed|H",
       .help = "trailing edge closed, or H thick (x/c)", .defaultWords = "as designed",
       .word = "closed",
       .set = setTrailingEdge},
      {.name = "chord", .kind = K::Number, .valueName = "L", .help = "chord length",
       .defaultValue = defaultChord, .id = OptionId::Chord, .set = setChord},
      {.name = "rotate", .kind = K::Number, .valueName = "DEG",
       .help = "twist in degrees, nose up", .defaultValue = defaultRotate,
       .id = OptionId::Rotate, .set = setRotate},
      {.name = "pivot", .kind = K::Number, .valueName = "X", .help = "x/c the twist turns about",
       .defaultValue = defaultPivot, .needs = OptionId::Rotate,
       .needsReason = "is the point {} turns about", .set = setPivot},
      {.name = "offset", .kind = K::Pair, .valueName = "DX,DY",
       .help = "shift of the placed section", .defaultValue = defaultOffset, .set = setOffset},
      {.name = "format", .shortName = 'f', .kind = K::Choice, .valueName = "F",
       .help = "format", .values = formatNames, .defaultValue = defaultFormatName,
       .id = OptionId::Format, .set = setFormat},
      {.name = "output", .shortName = 'o', .kind = K::File, .valueName = "PATH",
       .help = "the file, - for standard output, a folder for several",
       .frontEnds = kCommandLine, .id = OptionId::Output, .set = setOutput},
      {.name = "upstream", .kind = K::Number, .valueName = "L", .help = "ISES domain",
       .defaultValue = defaultUpstream, .formats = &FormatRow::takesIsesDomain,
       .set = setUpstream},
      {.name = "downstream", .kind = K::Number, .valueName = "L",
       .help = "ISES domain", .defaultValue = defaultDownstream,
       .formats = &FormatRow::takesIsesDomain, .set = setDownstream},
      {.name = "mach", .kind = K::Number, .valueName = "M", .help = "ISES Mach number",
       .values = belowOne, .defaultValue = defaultMach, .formats = &FormatRow::takesIsesDomain,
       .set = setMach},
      {.name = "eppler-cases", .kind = K::File, .valueName = "FILE",
       .help = "answers to the Eppler case questions",
       .formats = &FormatRow::takesEpplerCases, .id = OptionId::EpplerCases,
       .set = setEpplerCases},
      {.name = "mesh-size", .kind = K::Number, .valueName = "H", .help = "Gmsh mesh size",
       .defaultWords = "chord/50", .formats = &FormatRow::takesMesh, .set = setMeshSize},
      {.name = "farfield", .kind = K::Number, .valueName = "R",
       .help = "Gmsh far field radius in chords", .formats = &FormatRow::takesMesh,
       .id = OptionId::Farfield, .set = setFarfield},
      {.name = "farfield-box", .help = "a box for the far field",
       .formats = &FormatRow::takesMesh, .needs = OptionId::Farfield,
       .needsReason = "shapes the far field", .set = setFarfieldBox},
      {.name = "dxf-spline", .help = "a spline through the points",
       .formats = &FormatRow::takesDxfSpline, .set = setDxfSpline},
      {.name = "scr-spline", .help = "a spline through the points",
       .formats = &FormatRow::takesScriptSpline, .set = setScriptSpline},
      {.name = "units", .kind = K::Choice, .valueName = "U", .help = "unit named in the file",
       .values = unitNames, .formats = &FormatRow::takesUnits, .set = setUnits},
      {.name = "with-points", .help = "the points too", .formats = &FormatRow::takesPoints,
       .set = setWithPoints},
      {.name = "plot", .kind = K::File, .valueName = "FILE",
       .help = "also an SVG drawing of the section, like -o", .frontEnds = kCommandLine,
       .id = OptionId::Plot, .set = setPlot},
      {.name = "plot-mean-line", .help = "the drawing with the mean line",
       .needs = OptionId::Plot, .needsReason = "draws into the drawing",
       .frontEnds = kCommandLine, .id = OptionId::PlotMeanLine, .set = setPlotMeanLine},
      {.name = "summary", .help = "the measured properties on standard error",
       .frontEnds = kCommandLine, .id = OptionId::Summary, .set = setSummary},
      {.name = "quiet", .shortName = 'q', .help = "no line on standard error per file",
       .frontEnds = kCommandLine, .id = OptionId::Quiet, .set = setQuiet},
      // One help for both, so that they share the usage text's line.
      {.name = "help", .shortName = 'h', .help = "this text, or the program's version",
       .frontEnds = kCommandLine, .id = OptionId::Help, .set = setHelp},
      {.name = "version", .help = "this text, or the program's version",
       .frontEnds = kCommandLine, .id = OptionId::Version, .set = setVersion},
  };
  return rows;
}

const OptionRow* optionByName(std::string_view name) {
  for (const OptionRow& row : optionRows()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

const OptionRow* optionByShortName(char name) {
  for (const OptionRow& row : optionRows()) {
    if (row.shortName != '\0' && name == row.shortName) return &row;
  }
  return nullptr;
}

const OptionRow* optionByKeyword(std::string_view keyword) {
  for (const OptionRow& row : optionRows()) {
    if ((row.frontEnds & kPython) != 0 && keyword == keywordOf(row)) return &row;
  }
  return nullptr;
}

const OptionRow& optionRow(OptionId id) {
  for (const OptionRow& row : optionRows()) {
    if (row.id == id) return row;
  }
  return optionRows().front();  // every id names a row: the table test holds it
}

std::string keywordOf(const OptionRow& row) {
  if (row.keyword != nullptr) return row.keyword;
  std::string keyword = row.name;
  std::replace(keyword.begin(), keyword.end(), '-', '_');
  return keyword;
}

namespace {

std::string dashed(const OptionRow& row) { return std::string("--") + row.name; }

std::string commandLineSetting(const OptionRow& row, std::string_view value) {
  const std::string option =
      row.shortName != '\0' ? std::string("-") + row.shortName : dashed(row);
  return option + " " + std::string(value);
}

std::string commandLinePlaceholder(const OptionRow& row) {
  return dashed(row) + (*row.valueName != '\0' ? " " + std::string(row.valueName) : "");
}

std::string commandLineFile(const OptionRow& row, std::string_view name) {
  return dashed(row) + " " + visibleName(name);
}

}  // namespace

const Spelling& commandLineSpelling() {
  static const Spelling spelling{dashed, dashed, commandLineSetting, commandLinePlaceholder,
                                 commandLineFile};
  return spelling;
}

bool SweepRequest::wasGiven(OptionId id) const {
  return std::any_of(given.begin(), given.end(),
                     [id](const OptionRow* row) { return row->id == id; });
}

namespace {

/// The digits the sweep's family options set.
void takeDigitOptions(const SweepRequest& sweep, DesignationDigits& digits) {
  for (const OptionRow& row : optionRows()) {
    if (row.digit != nullptr) digits.*row.digit = sweep.digitOptions.*row.digit;
  }
}

/// The frame and the options a section is made with, as the properties file records them.
std::vector<Setting> settingsOf(const SweepRequest& sweep, const ParsedDesignation& designation) {
  std::vector<Setting> settings;
  settings.push_back({"frame", std::string(frameName(sweep.frame))});
  if (sweep.stations.given.empty()) {
    const SpacingRow* spacing = spacingForNumber(sweep.stations.spacing);
    settings.push_back({"points", static_cast<float>(sweep.stations.count)});
    settings.push_back({"spacing", std::string(spacing && spacing->name ? spacing->name : "")});
  } else {
    settings.push_back({"stations", std::string(sweep.stationsFile)});
  }
  if (sweep.frame == Frame::Chord) {
    settings.push_back({"computational_points", static_cast<float>(sweep.computationalPoints)});
    settings.push_back({"redistribution", sweep.redistribute});
  }
  // Recorded for every section of a family whose mean line takes an a.
  const FamilyRow* family = familyForNumber(designation.family);
  if (family != nullptr && family->usesMeanLineA != nullptr) {
    settings.push_back({"mean_line_a", sweep.digitOptions.meanLineA});
  }
  return settings;
}

}  // namespace

SectionRequest requestFor(const SweepRequest& sweep, const ParsedDesignation& designation,
                          const FormatRow* formatAsked) {
  SectionRequest request;
  request.family = designation.family;
  request.digits = designation.digits;
  takeDigitOptions(sweep, request.digits);
  request.stations = sweep.stations;
  request.computationalPoints = sweep.computationalPoints;
  request.redistribute = sweep.redistribute;
  request.frame = sweep.frame;
  request.trailingEdge = sweep.trailingEdge;
  request.placement = sweep.placement;
  const FormatRow& format = formatAsked != nullptr ? *formatAsked : *sweep.format;
  request.format = &format;
  if (format.takesIsesDomain) request.options.ises = sweep.ises;
  if (format.takesEpplerCases && !sweep.epplerCases.empty()) {
    request.options.epplerCases = sweep.epplerCases;
  }
  if (format.takesMesh) request.options.mesh = sweep.mesh;
  request.options.dxfSpline = format.takesDxfSpline && sweep.dxfSpline;
  request.options.scriptSpline = format.takesScriptSpline && sweep.scriptSpline;
  if (format.takesUnits) request.options.units = sweep.units;
  request.options.withPoints = format.takesPoints && sweep.withPoints;
  if (format.takesSettings) request.options.settings = settingsOf(sweep, designation);
  return request;
}

// ----- The builder

std::optional<Refusal> RequestBuilder::take(const OptionRow& row, std::string_view value) {
  std::string reason;
  if (row.kind == OptionKind::File && value.empty()) {
    return Refusal{RefusalKind::BadValue, row.name,
                   spelling_.subject(row) + ": no file name was given"};
  }
  reason = row.set(request_, value);
  if (!reason.empty()) {
    return Refusal{RefusalKind::BadValue, row.name,
                   spelling_.subject(row) + ": " + quoted(value) + " " + reason};
  }
  request_.given.push_back(&row);
  return std::nullopt;
}

std::optional<Refusal> RequestBuilder::takeDesignation(std::string_view text) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(text);
  if (!parsed) {
    return Refusal{RefusalKind::BadDesignation, kDesignationSubject,
                   quoted(text) + " is not a designation; " + designationForms()};
  }
  request_.designations.push_back({std::string(text), *parsed});
  return std::nullopt;
}

namespace {

/// Whether some designation's family, with its digits, has a yes from `test`.
template <typename Test>
bool anyDesignation(const SweepRequest& request, Test test) {
  return std::any_of(request.designations.begin(), request.designations.end(),
                     [&](const GivenDesignation& d) {
                       const FamilyRow* family = familyForNumber(d.parsed.family);
                       return family != nullptr && test(*family, d.parsed.digits);
                     });
}

/// "{}" in the text replaced by the name.
std::string filledIn(std::string text, const std::string& name) {
  if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, name);
  return text;
}

/// The formats whose row says yes, in the front-end's words ("-f geo, dxf").
std::string formatsWhere(bool FormatRow::*takes, const Spelling& spelling) {
  std::string names;
  for (const FormatRow& row : formatRows()) {
    if (row.*takes) names += std::string(names.empty() ? "" : ", ") + row.name;
  }
  return spelling.setting(optionRow(OptionId::Format), names);
}

/// The rules of several options or designations together.
std::optional<std::string> togetherRule(const SweepRequest& request, const Spelling& spell) {
  const auto option = [&](OptionId id) { return spell.option(optionRow(id)); };
  const std::size_t count = request.designations.size();
  if (count == 0) return "no designation was given";
  if (!request.stationsFile.empty() &&
      (request.wasGiven(OptionId::Points) || request.wasGiven(OptionId::Spacing))) {
    return option(OptionId::Stations) + " gives the stations itself: leave out " +
           option(OptionId::Points) + " and " + option(OptionId::Spacing);
  }
  if (count > 1 && request.output == "-") {
    return option(OptionId::Output) + " -: standard output takes one file, not " +
           std::to_string(count);
  }
  if (count > 1 && request.plot == "-") {
    return option(OptionId::Plot) + " -: standard output takes one drawing, not " +
           std::to_string(count);
  }
  if (request.output == "-" && request.plot == "-") {
    return option(OptionId::Output) + " and " + option(OptionId::Plot) + " cannot both be -";
  }
  return std::nullopt;
}

/// An option given where it changes nothing: for a format, a family, a frame or stations it
/// does not apply to. Such an option is refused, not silently dropped.
std::optional<Refusal> applicability(const SweepRequest& request, const Spelling& spell) {
  const auto refused = [](const OptionRow& row, std::string message) {
    return Refusal{RefusalKind::DoesNotApply, row.name, std::move(message)};
  };
  const auto given = [&](const OptionRow& row) {
    return std::find(request.given.begin(), request.given.end(), &row) != request.given.end();
  };
  const FormatRow& format = *request.format;
  for (const OptionRow& row : optionRows()) {
    if (row.formats == nullptr || !given(row) || format.*row.formats) continue;
    return refused(row, spell.option(row) + " is for " + formatsWhere(row.formats, spell) +
                            ", not " + spell.setting(optionRow(OptionId::Format), format.name));
  }
  for (const OptionRow& row : optionRows()) {
    if (row.needs == OptionId::Other || !given(row) || request.wasGiven(row.needs)) continue;
    const OptionRow& needed = optionRow(row.needs);
    return refused(row, spell.option(row) + " " +
                            filledIn(row.needsReason, spell.option(needed)) + ": give " +
                            spell.withPlaceholder(needed) + " too");
  }
  for (const OptionRow& row : optionRows()) {
    if (row.families == nullptr || !given(row) || anyDesignation(request, row.families)) continue;
    return refused(row, spell.option(row) + " is for " + row.familiesText + ", and none is given");
  }
  for (const OptionRow& row : optionRows()) {
    if (!row.frame || !given(row) || request.frame == *row.frame) continue;
    return refused(row, spell.option(row) + " is for " +
                            spell.setting(optionRow(OptionId::Frame), frameName(*row.frame)) +
                            ": " + row.frameReason);
  }
  // Kept as computed, a cambered section stays at the computational stations: where every
  // section given is one, the output stations asked for change nothing. (A table's section in
  // the textbook frame is not silent about it: its report line says where its points stand.)
  const bool anyAtOutputStations =
      anyDesignation(request, [&](const FamilyRow& family, const DesignationDigits& digits) {
        return request.redistribute || family.lawStations(digits) != LawStations::Computational;
      });
  const OptionRow* first = nullptr;
  std::vector<std::string> names;
  for (const OptionRow& row : optionRows()) {
    if (!row.outputStations) continue;
    names.push_back(spell.option(row));
    if (first == nullptr && given(row)) first = &row;
  }
  if (first != nullptr && !anyAtOutputStations) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
      list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return refused(*first, list + " change nothing with " +
                               spell.option(optionRow(OptionId::NoRedistribution)) +
                               " here: the points stay at the computational stations");
  }
  return std::nullopt;
}

}  // namespace

BuiltRequest RequestBuilder::finish() {
  if (request_.action != SweepRequest::Action::Write) return {std::move(request_), std::nullopt};
  if (std::optional<std::string> message = togetherRule(request_, spelling_)) {
    const RefusalKind kind = request_.designations.empty() ? RefusalKind::BadDesignation
                                                           : RefusalKind::DoesNotApply;
    const std::string subject = request_.designations.empty() ? kDesignationSubject : "";
    return {std::nullopt, Refusal{kind, subject, std::move(*message)}};
  }
  if (std::optional<Refusal> refusal = applicability(request_, spelling_)) {
    return {std::nullopt, std::move(refusal)};
  }
  for (GivenDesignation& designation : request_.designations) {
    takeDigitOptions(request_, designation.parsed.digits);
  }
  return {std::move(request_), std::nullopt};
}

BuiltRequest sweepFrom(const Settings& settings, const std::vector<std::string>& designations,
                         const Spelling& spelling) {
  RequestBuilder builder(spelling);
  for (const auto& [name, value] : settings) {
    const OptionRow* row = optionByName(name);
    if (row == nullptr) {
      return {std::nullopt, Refusal{RefusalKind::UnknownOption, name, "unknown option " + name}};
    }
    if (std::optional<Refusal> refusal = builder.take(*row, value)) return {std::nullopt, refusal};
  }
  for (const std::string& designation : designations) {
    if (std::optional<Refusal> refusal = builder.takeDesignation(designation)) {
      return {std::nullopt, refusal};
    }
  }
  return builder.finish();
}

OneRequest requestFrom(const Settings& settings, std::string_view designation,
                       const Spelling& spelling) {
  BuiltRequest built = sweepFrom(settings, {std::string(designation)}, spelling);
  if (!built.request) return {std::nullopt, std::move(built.refusal)};
  return {requestFor(*built.request, built.request->designations.front().parsed), std::nullopt};
}

std::optional<Refusal> takeStationText(SweepRequest& request, std::string_view name,
                                       std::string_view text, const Spelling& spelling) {
  const std::string reason = parseStationText(text, kLargestPointCount, request.stations.given);
  if (reason.empty()) return std::nullopt;
  const OptionRow& row = optionRow(OptionId::Stations);
  return Refusal{RefusalKind::FileProblem, row.name, spelling.file(row, name) + ": " + reason};
}

}  // namespace kestrel
