// The engine's calls as Python sees them (pybind11): Python values in, NumPy arrays and the
// files' texts out. The keywords are turned into command-line arguments and read by the command
// line's own argument reader, so every refusal reads as the command line's and every file
// matches it; the sections are computed as a command-line sweep computes them, with the
// interpreter free for other threads meanwhile.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/file_names.h"
#include "cli/ordered_pool.h"
#include "cli/run.h"
#include "core/number_text.h"
#include "catalogue/designations.h"
#include "catalogue/defaults.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "engine/engine.h"
#include "files/output_file.h"
#include "stations/station_text.h"

namespace py = pybind11;

namespace {

using namespace kestrel;

/// A message of the command line as an exception's: without the line end that closes a
/// message of several lines.
std::string exceptionMessage(std::string message) {
  if (message.ends_with('\n')) message.pop_back();
  return message;
}

/// A designation that is none of the accepted forms, or whose section cannot be computed.
struct DesignationFailure : std::runtime_error {
  explicit DesignationFailure(std::string message)
      : std::runtime_error(exceptionMessage(std::move(message))) {}
};

/// An option the command line would refuse.
struct OptionFailure : std::runtime_error {
  explicit OptionFailure(std::string message)
      : std::runtime_error(exceptionMessage(std::move(message))) {}
};

/// What Python values a keyword takes.
enum class Kind {
  Count,   ///< an integer
  Real,    ///< an integer or a float
  Choice,  ///< a name, or its number in the command line's list
  Edge,    ///< a name or a number
  Pair,    ///< two numbers, written "A,B"
  Flag,    ///< a bool: True gives the option, False leaves it out
};

/// A keyword that stands for a command-line option of the same name, '-' written '_'.
struct Keyword {
  const char* name;
  Kind kind;
};

constexpr Keyword kValueKeywords[] = {
    {"points", Kind::Count},       {"spacing", Kind::Choice},
    {"computational_points", Kind::Count},
    {"mean_line_a", Kind::Real},   {"frame", Kind::Choice},
    {"format", Kind::Choice},      {"upstream", Kind::Real},
    {"downstream", Kind::Real},    {"mach", Kind::Real},
    {"te", Kind::Edge},            {"chord", Kind::Real},
    {"rotate", Kind::Real},        {"pivot", Kind::Real},
    {"offset", Kind::Pair},
    {"mesh_size", Kind::Real},     {"farfield", Kind::Real},
    {"farfield_box", Kind::Flag},  {"dxf_spline", Kind::Flag},
    {"scr_spline", Kind::Flag},    {"units", Kind::Choice},
    {"with_points", Kind::Flag},
};

// The keywords whose values are not one command-line text.
constexpr const char* kRedistribution = "redistribution";
constexpr const char* kStations = "stations";
constexpr const char* kEpplerCases = "eppler_cases";

// The command line reads stations and Eppler answers from files; these stand for the values
// given from Python in its arguments and messages.
constexpr const char* kStationsGiven = "(array)";
constexpr const char* kAnswersGiven = "(answers)";

std::string optionOf(std::string_view keyword) {
  std::string option = "--";
  for (const char c : keyword) option += c == '_' ? '-' : c;
  return option;
}

std::string typeName(const py::handle& value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

[[noreturn]] void refuseType(std::string_view keyword, std::string_view wanted,
                             const py::handle& value) {
  throw py::type_error(std::string(keyword) + " must be " + std::string(wanted) + ", not " +
                       typeName(value));
}

bool isInteger(const py::handle& value) {
  return !PyBool_Check(value.ptr()) && PyIndex_Check(value.ptr());
}

bool isReal(const py::handle& value) {
  return isInteger(value) || PyFloat_Check(value.ptr()) ||
         (!PyBool_Check(value.ptr()) && !py::isinstance<py::str>(value) &&
          !py::isinstance<py::bytes>(value) && py::hasattr(value, "__float__"));
}

/// The shortest text that reads back as the same float, the precision every number is held in.
std::string floatText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
  return std::string(text, end);
}

std::string integerText(const py::handle& value) {
  return py::str(py::int_(py::reinterpret_borrow<py::object>(value)));
}

/// The text of a number: an integer as it stands, a float as the float it is held in.
std::string realText(const char* keyword, const py::handle& value) {
  if (!isReal(value)) refuseType(keyword, "a number", value);
  if (isInteger(value)) return integerText(value);
  return floatText(py::float_(py::reinterpret_borrow<py::object>(value)));
}

/// The command-line text of a keyword's value.
std::string optionText(const Keyword& keyword, const py::handle& value) {
  switch (keyword.kind) {
    case Kind::Count:
      if (!isInteger(value)) refuseType(keyword.name, "an int", value);
      return integerText(value);
    case Kind::Real:
      return realText(keyword.name, value);
    case Kind::Choice:
      if (py::isinstance<py::str>(value)) return value.cast<std::string>();
      if (isInteger(value)) return integerText(value);
      refuseType(keyword.name, "a str or an int", value);
    case Kind::Edge:
      if (py::isinstance<py::str>(value)) return value.cast<std::string>();
      if (isReal(value)) return realText(keyword.name, value);
      refuseType(keyword.name, "a str or a number", value);
    case Kind::Flag:
      if (!PyBool_Check(value.ptr())) refuseType(keyword.name, "a bool", value);
      return "";
    case Kind::Pair: {
      if (py::isinstance<py::str>(value) || !py::isinstance<py::sequence>(value) ||
          py::len(value) != 2) {
        refuseType(keyword.name, "a pair of numbers", value);
      }
      const auto pair = py::reinterpret_borrow<py::sequence>(value);
      return realText(keyword.name, pair[0]) + "," + realText(keyword.name, pair[1]);
    }
  }
  return "";
}

/// A station text, one value a line, of the values of an array-like of numbers.
std::string stationText(const py::handle& value) {
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) {
    refuseType(kStations, "a sequence of numbers", value);
  }
  py::array values;
  try {
    values = py::module_::import("numpy").attr("asarray")(value);
  } catch (const py::error_already_set&) {
    refuseType(kStations, "a sequence of numbers", value);
  }
  const char kind = values.dtype().kind();
  if (values.ndim() != 1 || (kind != 'i' && kind != 'u' && kind != 'f')) {
    refuseType(kStations, "a one-dimensional sequence of numbers", value);
  }
  const auto numbers = py::array_t<double, py::array::forcecast>::ensure(values);
  std::string text;
  for (py::ssize_t i = 0; i < numbers.size(); ++i) text += floatText(numbers.at(i)) + '\n';
  return text;
}

/// The text of an answers file of the Eppler cases: a str as such a file holds it, or a
/// sequence of str, one answer each.
std::string answersText(const py::handle& value) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (!py::isinstance<py::sequence>(value) || py::isinstance<py::bytes>(value)) {
    refuseType(kEpplerCases, "a str or a sequence of str", value);
  }
  std::string text;
  for (const py::handle answer : py::reinterpret_borrow<py::sequence>(value)) {
    if (!py::isinstance<py::str>(answer)) refuseType("each Eppler answer", "a str", answer);
    text += answer.cast<std::string>() + '\n';
  }
  return text;
}

/// What Python asked for: the command-line arguments and the texts that a station file and an
/// Eppler answers file would hold.
struct PythonRequest {
  std::vector<std::string> arguments;
  std::string stations;
  std::string epplerAnswers;
  bool stationsGiven = false;
  bool answersGiven = false;
};

const Keyword* valueKeyword(std::string_view name) {
  for (const Keyword& keyword : kValueKeywords) {
    if (name == keyword.name) return &keyword;
  }
  return nullptr;
}

bool isKeyword(std::string_view name) {
  return valueKeyword(name) != nullptr || name == kRedistribution || name == kStations ||
         name == kEpplerCases;
}

PythonRequest requestOf(const char* function, const py::kwargs& keywords) {
  PythonRequest request;
  for (const auto& [key, value] : keywords) {
    const std::string name = py::str(key);
    if (!isKeyword(name)) {
      throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" +
                           name + "'");
    }
    if (value.is_none()) continue;  // the command line's default
    if (const Keyword* keyword = valueKeyword(name)) {
      const std::string text = optionText(*keyword, value);
      if (keyword->kind != Kind::Flag) {
        request.arguments.push_back(optionOf(name) + "=" + text);
      } else if (value.cast<bool>()) {
        request.arguments.push_back(optionOf(name));
      }
    } else if (name == kRedistribution) {
      if (!PyBool_Check(value.ptr())) refuseType(kRedistribution, "a bool", value);
      if (!value.cast<bool>()) request.arguments.push_back("--no-redistribution");
    } else if (name == kStations) {
      request.stations = stationText(value);
      request.stationsGiven = true;
      request.arguments.push_back(optionOf(name) + "=" + kStationsGiven);
    } else {
      request.epplerAnswers = answersText(value);
      request.answersGiven = true;
      request.arguments.push_back(optionOf(name) + "=" + kAnswersGiven);
    }
  }
  return request;
}

std::string designationText(const py::handle& value) {
  if (!py::isinstance<py::str>(value)) refuseType("a designation", "a str", value);
  return value.cast<std::string>();
}

/// A call's command line, and the Eppler answers it was given: each format that takes them
/// reads them.
struct Call {
  CommandLine line;
  std::string epplerAnswers;
  bool answersGiven = false;
};

/// The call's command line with another format, holding what that format takes.
CommandLine lineFor(const Call& call, const FormatRow& format) {
  CommandLine line = call.line;
  line.format = &format;
  if (call.answersGiven) {
    const std::string problem = takeEpplerCases(kAnswersGiven, call.epplerAnswers, line);
    if (!problem.empty()) throw OptionFailure(problem);
  }
  return line;
}

/// The call the request and the designations make, read by the command line's rules.
Call callOf(PythonRequest request, const std::vector<std::string>& designations) {
  std::vector<std::string>& arguments = request.arguments;
  // Whatever a designation holds is a designation, even when it begins with '-'.
  arguments.push_back("--");
  arguments.insert(arguments.end(), designations.begin(), designations.end());
  // The options of an empty sweep are read with a designation of their own, then left alone.
  if (designations.empty()) arguments.push_back("0012");
  ParsedArguments parsed = parseArguments(arguments);
  if (!parsed.commandLine) {
    const bool aboutDesignation =
        std::any_of(designations.begin(), designations.end(), [&](const std::string& text) {
          return !parseDesignation(text) && parsed.error == parseArguments({"--", text}).error;
        });
    if (aboutDesignation) throw DesignationFailure(parsed.error);
    throw OptionFailure(parsed.error);
  }
  CommandLine line = std::move(*parsed.commandLine);
  if (designations.empty()) line.designations.clear();
  if (request.stationsGiven) {
    std::string problem = stationsFromText(kStationsGiven, request.stations, line.stations);
    if (!problem.empty()) throw OptionFailure(problem);
  }
  Call call{std::move(line), std::move(request.epplerAnswers), request.answersGiven};
  call.line = lineFor(call, *call.line.format);
  return call;
}

const FormatRow& seligFormat() { return *formatByName("selig"); }

/// A computed section with what Python reads of it.
struct Section {
  std::shared_ptr<const Call> call;
  CommandLine::Designation designation;
  /// The engine's result, written as a Selig file: the file whose numbers Python reads.
  EngineResult result;
  /// x, y of the Selig file's points, in its order, as its numbers read back.
  std::vector<double> coordinates;
  /// Why the file of the format asked for cannot hold the section, or "".
  std::string formatProblem;

  std::size_t pointCount() const { return result.section.pointCount(); }
  /// Rows of the Selig file: 2N - 1, or 2N where the surfaces begin at different points.
  std::size_t rowCount() const { return coordinates.size() / 2; }
};

/// Reads the plain decimal at `at` ("-0.0123456") up to a blank or the end, as exactly as
/// strtod reads it: with at most 15 digits the digits make an exact integer and the power of
/// ten an exact double, so their quotient is the double nearest the decimal. Moves `at` past
/// it; nullopt (and `at` anywhere) for any other text.
std::optional<double> plainDecimal(const char*& at, const char* end) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = *at == '-';
  at += negative ? 1 : 0;
  std::int64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; at < end && *at != ' ' && *at != '\n'; ++at) {
    const char c = *at;
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      ++count;
      decimals += point ? 1 : 0;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0 || count > 15) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

/// The numbers of a Selig text after its name line, read back as a reader of the file would.
std::vector<double> seligNumbers(std::string_view text) {
  std::vector<double> numbers;
  numbers.reserve(text.size() / 10);
  const char* at = text.data() + text.find('\n') + 1;
  const char* const end = text.data() + text.size();
  const auto isBlank = [](char c) { return c == ' ' || c == '\n'; };
  for (;;) {
    while (at < end && isBlank(*at)) ++at;
    if (at == end) break;
    const char* const start = at;
    std::optional<double> value = plainDecimal(at, end);
    if (!value) {
      at = start;
      while (at < end && !isBlank(*at)) ++at;
      double read = 0.0;
      const auto [stop, error] = std::from_chars(start, at, read);
      if (error != std::errc{} || stop != at) {
        throw std::runtime_error("a Selig text that does not read back");
      }
      value = read;
    }
    numbers.push_back(*value);
  }
  return numbers;
}

/// Computes the section of a designation, in the Selig format whatever the line's format is:
/// the other formats are written from the finished section when they are asked for.
void computeSection(Section& section) {
  SectionRequest request = requestFor(section.call->line, section.designation.parsed);
  request.format = &seligFormat();
  section.result = runEngine(request);
  if (!section.result.error.empty()) return;
  section.coordinates = seligNumbers(section.result.fileText);
  section.formatProblem =
      formatProblem(section.result.section, *section.call->line.format,
                    requestFor(section.call->line, section.designation.parsed).options);
}

/// computeSection on a worker thread, where nothing may be thrown: a failure is the section's
/// error.
void compute(Section& section) noexcept {
  try {
    computeSection(section);
  } catch (const std::exception& failure) {
    section.result.error = failure.what();
  }
}

/// The command line's message for a section the engine refused.
void refuseFailed(const Section& section) {
  if (!section.formatProblem.empty()) {
    throw OptionFailure(section.designation.text + ": " + section.formatProblem);
  }
  if (section.result.error.empty()) return;
  const std::string message = section.designation.text + ": " + section.result.error;
  const std::vector<float>& stations = section.call->line.stations.given;
  if (!stations.empty() && !checkStationOrder(stations).empty()) throw OptionFailure(message);
  throw DesignationFailure(message);
}

/// The fewest sections a worker thread is started for, as in the command line's sweep.
constexpr std::size_t kSectionsPerThread = 16;

/// Every designation's section in their order, computed on several threads with the
/// interpreter released; the first refusal in that order is raised.
std::vector<Section> computeSections(Call call) {
  const auto shared = std::make_shared<const Call>(std::move(call));
  std::vector<Section> sections;
  sections.reserve(shared->line.designations.size());
  for (const CommandLine::Designation& designation : shared->line.designations) {
    sections.push_back({shared, designation, {}, {}, {}});
  }
  {
    py::gil_scoped_release free;
    const std::size_t count = sections.size();
    const std::size_t threads =
        std::min(usableCpuCount(), std::max<std::size_t>(1, count / kSectionsPerThread));
    // Every section is kept, so all may be computed ahead of the one taken.
    computeInOrder<bool>(
        count, threads, count,
        [&](std::size_t i) {
          compute(sections[i]);
          return true;
        },
        [](std::size_t, bool&&) { return true; });
  }
  for (const Section& section : sections) refuseFailed(section);
  return sections;
}

/// The format a Python value names, by the command line's names and numbers.
const FormatRow& formatOf(const Section& section, const py::handle& format) {
  if (format.is_none()) return *section.call->line.format;
  const std::string name = optionText(*valueKeyword("format"), format);
  if (const FormatRow* row = formatByName(name)) return *row;
  throw OptionFailure(parseArguments({optionOf("format") + "=" + name}).error);
}

std::string fileText(const Section& section, const py::handle& format) {
  const FormatRow& row = formatOf(section, format);
  if (&row == &seligFormat()) return section.result.fileText;
  const FormatOptions options =
      requestFor(lineFor(*section.call, row), section.designation.parsed).options;
  if (std::string problem = formatProblem(section.result.section, row, options);
      !problem.empty()) {
    throw OptionFailure(section.designation.text + ": " + problem);
  }
  py::gil_scoped_release free;
  return row.writer(section.result.section, options);
}

py::bytes bytesPath(const py::handle& path) {
  try {
    return py::module_::import("os").attr("fsencode")(path);
  } catch (const py::error_already_set&) {
    refuseType("path", "a str or os.PathLike", path);
  }
}

py::str writeFile(const Section& section, const py::handle& path, const py::handle& format) {
  const FormatRow& row = formatOf(section, format);
  const std::string name =
      path.is_none() ? defaultFileName(section.designation.parsed, row.extension)
                     : std::string(bytesPath(path));
  if (std::string problem = checkFileName(row, name); !problem.empty()) {
    throw OptionFailure(problem);
  }
  const std::string text = fileText(section, format);
  std::string reason;
  {
    py::gil_scoped_release free;
    reason = writeOutputFile(name, text);
  }
  if (!reason.empty()) {
    PyErr_SetString(PyExc_OSError, ("cannot write " + visibleName(name) + ": " + reason).c_str());
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeFSDefault(name.c_str()));
}

/// The points from `first` on, `count` of them, every `step`-th row of the coordinates, as a
/// new (count, 2) array.
py::array_t<double> pointRows(const Section& section, std::size_t first, std::size_t count,
                              std::ptrdiff_t step) {
  py::array_t<double> rows({count, std::size_t{2}});
  auto out = rows.mutable_unchecked<2>();
  for (std::size_t i = 0; i < count; ++i) {
    const auto row = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(first) +
                                              static_cast<std::ptrdiff_t>(i) * step);
    out(i, 0) = section.coordinates[2 * row];
    out(i, 1) = section.coordinates[2 * row + 1];
  }
  return rows;
}

std::vector<std::string> designationList(const py::handle& designations) {
  if (py::isinstance<py::str>(designations) || !py::isinstance<py::sequence>(designations)) {
    refuseType("designations", "a sequence of str", designations);
  }
  std::vector<std::string> texts;
  for (const py::handle designation : py::reinterpret_borrow<py::sequence>(designations)) {
    texts.push_back(designationText(designation));
  }
  return texts;
}

/// The names of a list as the docstrings show them: "a", "b" or "c".
std::string quotedNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
  }
  return text;
}

/// The keywords' part of the docstrings; the names, numbers and defaults are the catalogue's.
std::string keywordsDoc() {
  std::vector<std::string> spacings, formats;
  for (const SpacingRow& row : spacingRows()) {
    if (row.distribution != nullptr) spacings.push_back(row.name);
  }
  for (const FormatRow& row : formatRows()) formats.push_back(row.name);
  const IsesDomain& ises = kDefaultIsesDomain;
  const Placement placed;
  const auto bracketed = [](const std::string& text) { return " [" + text + "]"; };
  return "\nKeywords (the command line's long options, '-' written '_'; None or left out: its "
         "default):\n"
         "  points: int, points per surface of generated stations, 2 to " +
         std::to_string(kLargestPointCount) + bracketed(std::to_string(kDefaultPointCount)) +
         "\n  spacing: " + quotedNames(spacings) + ", or 1 to " +
         std::to_string(spacings.size()) +
         bracketed(spacingForNumber(kDefaultSpacing)->name) +
         "\n  stations: array-like of x/c values, checked as a station file is (instead of "
         "points and spacing)"
         "\n  computational_points: int, stations of the analytic laws before the refit (frame "
         "\"chord\")" +
         bracketed(std::to_string(kDefaultComputationalPointCount)) +
         "\n  redistribution: bool; False keeps the computed points, no refit (frame \"chord\") "
         "[True]"
         "\n  mean_line_a: number, a of the 6-series mean line, 0 to 1 (6-series only) [1]"
         "\n  frame: " + quotedNames({frameName(Frame::Chord), frameName(Frame::Naca)}) +
         " (refit onto the chord, or the textbook construction)" +
         bracketed(frameName(kDefaultFrame)) +
         "\n  format: the format of text() and write() without one: " + quotedNames(formats) +
         ", or 1 to " + std::to_string(lastFormatNumber()) + bracketed(defaultFormat().name) +
         "\n  upstream, downstream, mach: numbers, the ISES domain and Mach number, |M| < 1 "
         "(format \"ises\")" +
         bracketed(compactNumber(ises.upstream) + ", " + compactNumber(ises.downstream) + ", " +
                   compactNumber(ises.mach)) +
         "\n  te: \"closed\", or the trailing-edge thickness as a fraction of the chord [as "
         "designed]"
         "\n  chord, rotate, pivot: numbers, the chord length, a twist in degrees (nose up) "
         "about the x/c pivot" +
         bracketed(compactNumber(placed.chord) + ", " + compactNumber(placed.rotateDegrees) +
                   ", " + compactNumber(placed.pivot)) +
         "\n  offset: (dx, dy), the shift of the placed section, in the chord's units" +
         bracketed(compactNumber(placed.offsetX) + ", " + compactNumber(placed.offsetY)) +
         "\n  mesh_size, farfield: numbers, the Gmsh mesh size and far field (format \"geo\"); "
         "farfield_box: bool, a box for the far field"
         "\n  dxf_spline, scr_spline: bool, a spline through the points (DXF, AutoCAD script)"
         "\n  units: \"mm\", \"cm\", \"m\" or \"in\", named in the formats that take a unit"
         "\n  with_points: bool, the JSON file lists the points too"
         "\n  eppler_cases: the answers to the Eppler analysis-case questions, a sequence of str "
         "or one str with an answer a line (format \"eppler\") [no case]"
         "\n\nAn option given where it changes nothing is refused, as on the command line; "
         "text() and write() in another format write it with that format's defaults."
         "\n\nRaises DesignationError for a designation that is none of the accepted forms or "
         "whose section cannot be computed, OptionError for a value the command line refuses "
         "(both ValueError, with the command line's message), TypeError for an unknown keyword "
         "or a value of the wrong type.";
}

}  // namespace

PYBIND11_MODULE(_kestrel, module) {
  // Every docstring begins with its own signature, in the keywords' terms.
  py::options options;
  options.disable_function_signatures();
  module.doc() =
      "NACA wing sections of every family as NumPy arrays, and the files of The Kestrel's "
      "command line, byte for byte.";

  auto designationError = py::register_exception<DesignationFailure>(
      module, "DesignationError", PyExc_ValueError);
  designationError.attr("__doc__") =
      "A designation that is none of the accepted forms, or whose section cannot be computed; "
      "the message is the command line's.";
  auto optionError =
      py::register_exception<OptionFailure>(module, "OptionError", PyExc_ValueError);
  optionError.attr("__doc__") = "An option value the command line refuses, with its message.";

  py::class_<Section> section(module, "Section",
                              "A computed wing section: its points and its files.");
  section
      .def_property_readonly(
          "name", [](const Section& s) { return s.result.section.name; },
          "The section's name as the files write it, e.g. \"NACA 2412\".")
      .def_property_readonly(
          "properties",
          [](const Section& s) {
            const py::object document =
                py::module_::import("json").attr("loads")(py::str(fileText(s, py::str("json"))));
            return py::object(document["properties"]);
          },
          "The measured properties of the JSON file, as a dict: thickness ratio and position, "
          "largest camber and position, leading-edge radius, trailing-edge thickness and angle, "
          "area, chord, point counts.")
      .def_property_readonly(
          "coordinates",
          [](const Section& s) { return pointRows(s, 0, s.rowCount(), 1); },
          "(2N - 1, 2) float64 array of x/c, y/c in Selig order: upper trailing edge to the "
          "leading edge, which stands once, then the lower surface to its trailing edge; "
          "(2N, 2) where the surfaces begin at different points (without the redistribution). "
          "The numbers are those of the Selig file, exactly.")
      .def_property_readonly(
          "upper",
          [](const Section& s) { return pointRows(s, s.pointCount() - 1, s.pointCount(), -1); },
          "(N, 2) float64 array of the upper surface, leading edge first.")
      .def_property_readonly(
          "lower",
          [](const Section& s) {
            return pointRows(s, s.rowCount() - s.pointCount(), s.pointCount(), 1);
          },
          "(N, 2) float64 array of the lower surface, leading edge first.")
      .def(
          "text",
          [](const Section& s, const py::object& format) {
            return py::str(fileText(s, format));
          },
          py::arg("format") = py::none(),
          "text(format=None) -> str\n\n"
          "The whole text of the section's file in the format (a command-line format name or "
          "number; None: the format the section was asked with), byte for byte the file the "
          "command line writes for the same options.")
      .def("write", &writeFile, py::arg("path") = py::none(), py::arg("format") = py::none(),
           "write(path=None, format=None) -> str\n\n"
           "Writes the file of text(format) under path (None: the command line's default name "
           "in the current folder) as the command line writes a file: an existing file is "
           "replaced whole or left untouched. Returns the path; raises OSError with the reason "
           "when the file cannot be written, OptionError for a script name not ending in .scr.")
      .def("__len__", &Section::pointCount, "Points per surface.")
      .def("__repr__", [](const Section& s) {
        return "<kestrel.Section " + s.result.section.name + ", " +
               std::to_string(s.pointCount()) + " points per surface>";
      });

  for (const char* name : {"DesignationError", "OptionError", "Section"}) {
    module.attr(name).attr("__module__") = "kestrel";
  }

  module.def(
      "section",
      [](const py::object& designation, const py::kwargs& keywords) {
        Call call = callOf(requestOf("section", keywords), {designationText(designation)});
        return std::move(computeSections(std::move(call)).front());
      },
      py::arg("designation"),
      (std::string("section(designation, **options) -> Section\n\n"
                   "The section of a designation as the command line reads one: \"2412\", "
                   "\"23012\", \"23112\", \"0012-63\", \"23012-63\", \"16-212\", \"65(2)-415\", "
                   "\"64A210\", \"biconvex:0.06\"; any letter case, \"NACA\" may stand before "
                   "it.\n") +
       keywordsDoc())
          .c_str());
  module.def(
      "sections",
      [](const py::object& designations, const py::kwargs& keywords) {
        Call call = callOf(requestOf("sections", keywords), designationList(designations));
        return computeSections(std::move(call));
      },
      py::arg("designations"),
      (std::string("sections(designations, **options) -> list[Section]\n\n"
                   "The sections of a sequence of designations, all with the same options, in "
                   "the order given. They are computed on several threads, as the command "
                   "line's sweep computes them; any refusal (the first in order) raises before "
                   "a section is returned.\n") +
       keywordsDoc())
          .c_str());
}
