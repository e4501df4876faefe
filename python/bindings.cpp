// The engine's calls as Python sees them (pybind11): Python values in, NumPy arrays and the
// files' texts out. The keywords are the option table's rows; their values go to the request
// builder the command line uses, so every file matches the command line's, and its refusals
// are raised by their kind, naming the keyword. The sections are computed as a command-line
// sweep computes them, with the interpreter free for other threads meanwhile.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/options.h"
#include "core/limits.h"
#include "core/number_format.h"
#include "cad/cad_formats.h"
#include "cad/cad_shapes.h"
#include "cad/wing_table.h"
#include "cli/cad_run.h"
#include "cli/dataset_run.h"
#include "cli/file_names.h"
#include "cli/ordered_pool.h"
#include "cli/run.h"
#include "core/number_text.h"
#include "catalogue/designations.h"
#include "catalogue/defaults.h"
#include "catalogue/formats.h"
#include "catalogue/spacings.h"
#include "engine/engine.h"
#include "files/coordinate_file.h"
#include "files/output_file.h"
#include "files/scratch_file.h"
#include "sections/coordinate_text.h"
#include "stations/station_text.h"
#include "surfaces/file_section.h"
#include "operations/section_fits.h"
#include "writers/decimal_text.h"
#include "writers/outline.h"
#include "writers/selig_writer.h"

namespace py = pybind11;

namespace {

using namespace kestrel;

/// A message as an exception's: without the line end that closes a message of several lines.
std::string exceptionMessage(std::string message) {
  if (message.ends_with('\n')) message.pop_back();
  return message;
}

/// A designation that is none of the accepted forms, or whose section cannot be computed.
struct RefusedDesignation : std::runtime_error {
  explicit RefusedDesignation(std::string message)
      : std::runtime_error(exceptionMessage(std::move(message))) {}
};

/// An option's value that the request builder refuses.
struct RefusedOption : std::runtime_error {
  explicit RefusedOption(std::string message)
      : std::runtime_error(exceptionMessage(std::move(message))) {}
};

/// Raises the exception of a refusal's kind.
[[noreturn]] void raise(const Refusal& refusal) {
  switch (refusal.kind) {
    case RefusalKind::BadDesignation:
      throw RefusedDesignation(refusal.message);
    case RefusalKind::UnknownOption:
      throw py::type_error(refusal.message);
    case RefusalKind::OutOfMemory:
      throw std::bad_alloc();
    case RefusalKind::BadValue:
    case RefusalKind::DoesNotApply:
    case RefusalKind::FileProblem:
    case RefusalKind::FieldTooNarrow:
      break;
  }
  throw RefusedOption(refusal.message);
}

// ----- The keywords' spelling in messages: mach= is "for format='ises'".

std::string keywordOption(const OptionRow& row) {
  return keywordOf(row) + (row.negatedKeyword ? "=False" : "=");
}

std::string keywordSubject(const OptionRow& row) { return keywordOf(row); }

std::string keywordSetting(const OptionRow& row, std::string_view values) {
  std::string text = keywordOf(row) + "=";
  for (std::size_t start = 0; start < values.size();) {
    std::size_t end = values.find(", ", start);
    if (end == std::string_view::npos) end = values.size();
    text += (start == 0 ? "'" : ", '") + std::string(values.substr(start, end - start)) + "'";
    start = end + 2;
  }
  return text;
}

std::string keywordFile(const OptionRow& row, std::string_view) { return keywordOf(row); }

const Spelling& keywordSpelling() {
  static const Spelling spelling{keywordOption, keywordSubject, keywordSetting, keywordOption,
                                 keywordFile};
  return spelling;
}

// The values the files of stations and of Eppler answers would hold stand for those files.
constexpr const char* kStationsGiven = "(array)";
constexpr const char* kAnswersGiven = "(answers)";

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
std::string realText(const std::string& keyword, const py::handle& value) {
  if (!isReal(value)) refuseType(keyword, "a number", value);
  if (isInteger(value)) return integerText(value);
  return floatText(py::float_(py::reinterpret_borrow<py::object>(value)));
}

/// A station text, one value a line, of the values of an array-like of numbers.
std::string stationText(const std::string& keyword, const py::handle& value) {
  if (py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value)) {
    refuseType(keyword, "a sequence of numbers", value);
  }
  py::array values;
  try {
    values = py::module_::import("numpy").attr("asarray")(value);
  } catch (const py::error_already_set&) {
    refuseType(keyword, "a sequence of numbers", value);
  }
  const char kind = values.dtype().kind();
  if (values.ndim() != 1 || (kind != 'i' && kind != 'u' && kind != 'f')) {
    refuseType(keyword, "a one-dimensional sequence of numbers", value);
  }
  const auto numbers = py::array_t<double, py::array::forcecast>::ensure(values);
  std::string text;
  for (py::ssize_t i = 0; i < numbers.size(); ++i) text += floatText(numbers.at(i)) + '\n';
  return text;
}

/// The text of an answers file of the Eppler cases: a str as such a file holds it, or a
/// sequence of str, one answer each.
std::string answersText(const std::string& keyword, const py::handle& value) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (!py::isinstance<py::sequence>(value) || py::isinstance<py::bytes>(value)) {
    refuseType(keyword, "a str or a sequence of str", value);
  }
  std::string text;
  for (const py::handle answer : py::reinterpret_borrow<py::sequence>(value)) {
    if (!py::isinstance<py::str>(answer)) refuseType("each Eppler answer", "a str", answer);
    text += answer.cast<std::string>() + '\n';
  }
  return text;
}

std::string designationText(const py::handle& value) {
  if (!py::isinstance<py::str>(value)) refuseType("a designation", "a str", value);
  return value.cast<std::string>();
}

/// What Python asked for: the settings, and the texts that a station file and an Eppler
/// answers file would hold.
struct PythonRequest {
  Settings settings;
  std::string stations;
  std::string epplerAnswers;
  bool stationsGiven = false;
  bool answersGiven = false;
  /// The section of points blend=(other, fraction) gives, and its name for the settings.
  std::shared_ptr<const FileSection> blendPoints;
  std::string blendName;
};

/// The points of blend=(other, fraction) where other is a path or a Section, and the name the
/// settings record for it; nullptr where other is a designation.
std::shared_ptr<const FileSection> blendPointsOf(const py::handle& other, std::string& name);

/// The value text of blend=(other, fraction): "B,F" for a designation, or for a section of
/// points a stand-in designation that lets the builder check F, the points set aside.
std::string blendText(const py::handle& value, PythonRequest& request) {
  const std::string keyword = keywordOf(*optionByName("blend"));
  const auto pair = py::reinterpret_borrow<py::sequence>(value);
  const std::string fraction = realText(keyword, pair[1]);
  request.blendPoints = blendPointsOf(pair[0], request.blendName);
  if (!request.blendPoints) return designationText(pair[0]) + "," + fraction;
  const double f = std::stod(fraction);
  if (!(f >= 0.0 && f <= 1.0)) {
    throw RefusedOption(keyword + ": '" + request.blendName + "," + fraction +
                        "' is not B,F (a section and a fraction from 0, this section, to 1, "
                        "section B)");
  }
  return "0012," + fraction;
}

/// The value text of a keyword's value, by its row's kind; nullopt for a flag left out.
std::optional<std::string> settingText(const OptionRow& row, const py::handle& value,
                                       PythonRequest& request) {
  const std::string keyword = keywordOf(row);
  switch (row.kind) {
    case OptionKind::Count:
      if (!isInteger(value)) refuseType(keyword, "an int", value);
      return integerText(value);
    case OptionKind::Number:
      if (row.word != nullptr && py::isinstance<py::str>(value)) return value.cast<std::string>();
      if (row.word != nullptr && !isReal(value)) refuseType(keyword, "a str or a number", value);
      return realText(keyword, value);
    case OptionKind::Choice:
      if (py::isinstance<py::str>(value)) return value.cast<std::string>();
      if (std::string_view(row.name) == "blend" && py::isinstance<py::sequence>(value) &&
          py::len(value) == 2) {
        return blendText(value, request);
      }
      if (isInteger(value)) return integerText(value);
      refuseType(keyword, "a str or an int", value);
    case OptionKind::Flag:
      if (!PyBool_Check(value.ptr())) refuseType(keyword, "a bool", value);
      if (value.cast<bool>() == row.negatedKeyword) return std::nullopt;
      return "";
    case OptionKind::Pair: {
      if (py::isinstance<py::str>(value) || !py::isinstance<py::sequence>(value) ||
          py::len(value) != 2) {
        refuseType(keyword, "a pair of numbers", value);
      }
      const auto pair = py::reinterpret_borrow<py::sequence>(value);
      return realText(keyword, pair[0]) + "," + realText(keyword, pair[1]);
    }
    case OptionKind::File:
      if (row.id == OptionId::Stations) {
        request.stations = stationText(keyword, value);
        request.stationsGiven = true;
        return kStationsGiven;
      }
      request.epplerAnswers = answersText(keyword, value);
      request.answersGiven = true;
      return kAnswersGiven;
  }
  return std::nullopt;
}

PythonRequest requestOf(const char* function, const py::kwargs& keywords) {
  PythonRequest request;
  for (const auto& [key, value] : keywords) {
    const std::string name = py::str(key);
    const OptionRow* row = optionByKeyword(name);
    if (row == nullptr) {
      throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" +
                           name + "'");
    }
    if (value.is_none()) continue;  // the default
    if (std::optional<std::string> text = settingText(*row, value, request)) {
      request.settings.emplace_back(row->name, std::move(*text));
    }
  }
  return request;
}

/// The section of points of blend=(other, fraction), in place of the stand-in designation.
void takeBlendPoints(SweepRequest& line, const PythonRequest& request) {
  std::optional<OperationsRequest::BlendWith>& blend = line.operations.blendWith;
  if (request.blendPoints) {
    blend->fileSection = request.blendPoints;
    blend->designation = request.blendName;
  } else if (blend && blend->namesFile) {
    // blend="file.dat,F" as one text, as the command line takes it.
    std::string name;
    blend->fileSection = blendPointsOf(py::str(blend->designation), name);
  }
}

/// A call's request, and the Eppler answers it was given: each format that takes them reads
/// them.
struct Call {
  SweepRequest line;
  std::string epplerAnswers;
  bool answersGiven = false;
};

/// The call's request with another format, holding what that format takes.
SweepRequest lineFor(const Call& call, const FormatRow& format) {
  SweepRequest line = call.line;
  line.format = &format;
  if (call.answersGiven) {
    if (std::optional<Refusal> refusal =
            takeEpplerCases(kAnswersGiven, call.epplerAnswers, line, keywordSpelling())) {
      raise(*refusal);
    }
  }
  return line;
}

/// A section's file is one section's: the CAD solids and the datasets of many sections are the
/// command line's (kestrel -f step, -f hdf5).
void refuseFormatsOfManySections(const SweepRequest& line) {
  const char* name = line.cadFormat != nullptr ? line.cadFormat->name
                     : line.format->holdsManySections ? line.format->name : nullptr;
  if (name == nullptr) return;
  const OptionRow& row = optionRow(OptionId::Format);
  raise({RefusalKind::DoesNotApply, row.name,
         keywordSpelling().setting(row, name) +
             " is written by the command line, not for one section: kestrel -f " + name});
}

/// The call the request and the designations make, checked by the request builder.
Call callOf(PythonRequest request, const std::vector<std::string>& designations) {
  // The options of an empty sweep are checked with a designation of their own, then left
  // alone.
  const std::vector<std::string> checked = designations.empty() ? std::vector<std::string>{"0012"}
                                                                : designations;
  BuiltRequest built = sweepFrom(request.settings, checked, keywordSpelling());
  if (!built.request) raise(*built.refusal);
  SweepRequest line = std::move(*built.request);
  refuseFormatsOfManySections(line);
  takeBlendPoints(line, request);
  if (designations.empty()) line.designations.clear();
  if (request.stationsGiven) {
    if (std::optional<Refusal> refusal =
            takeStationText(line, kStationsGiven, request.stations, keywordSpelling())) {
      raise(*refusal);
    }
  }
  Call call{std::move(line), std::move(request.epplerAnswers), request.answersGiven};
  call.line = lineFor(call, *call.line.format);
  return call;
}

const FormatRow& seligFormat() { return *formatByName("selig"); }

/// A computed section with what Python reads of it.
struct Section {
  std::shared_ptr<const Call> call;
  GivenDesignation designation;
  /// The engine's result, checked for the Selig file, whose numbers Python reads; no text.
  EngineResult result;
  /// x, y of the Selig file's points, in its order, as its numbers read back.
  std::vector<double> coordinates;
  /// The refusal of the format asked for, when its file cannot hold the section.
  std::optional<Refusal> formatRefused;

  std::size_t pointCount() const { return result.section.pointCount(); }
  /// Rows of the Selig file: 2N - 1, or 2N where the surfaces begin at different points.
  std::size_t rowCount() const { return coordinates.size() / 2; }
};

/// x, y of the Selig file's points in its order, each the number a reader of the file finds,
/// without the file being written.
/// The Selig coordinates of the surfaces, at the field's decimals, into `coordinates`.
template <typename Real>
void putSeligCoordinates(const BasicSurfaces<Real>& s, NumberField field,
                         std::vector<double>& coordinates) {
  coordinates.assign(2 * outlineSize(s), 0.0);
  // The upper surface backwards into the first rows, the lower after it (from its second point
  // where the leading edge is shared), x and y in turn.
  const std::size_t upper = s.upperX.size();
  if (upper == 0) return;
  double* const nose = coordinates.data() + 2 * (upper - 1);
  fieldValues(s.upperX.data(), upper, field, nose, -2);
  fieldValues(s.upperY.data(), upper, field, nose + 1, -2);
  const std::size_t skipped = hasSharedLeadingEdge(s) ? 1 : 0;
  const std::size_t lower = s.lowerX.size() - skipped;
  double* const after = coordinates.data() + 2 * upper;
  fieldValues(s.lowerX.data() + skipped, lower, field, after, 2);
  fieldValues(s.lowerY.data() + skipped, lower, field, after + 1, 2);
}

std::vector<double> seligCoordinates(const FinishedSection& section) {
  NumberField field = seligField(section.surfaces);
  std::vector<double> coordinates;
  if (section.precise) {
    // The Selig file's points computed in double, at the decimals it writes them with.
    field.decimals = printedDecimals(section, field.decimals);
    putSeligCoordinates(*section.precise, field, coordinates);
  } else {
    putSeligCoordinates(section.surfaces, field, coordinates);
  }
  return coordinates;
}

/// Computes the section of a designation; no file is written: the texts are written from the
/// finished section when they are asked for. A call that names a format has its fields checked
/// here, so that the call refuses a section its file cannot hold; a call for the arrays alone
/// checks no file's fields (text() and write() check those of the file they write).
void computeSection(Section& section) {
  const SweepRequest& line = section.call->line;
  SectionRequest request = requestFor(line, section.designation, &seligFormat());
  request.writeText = false;
  request.checkFields = false;
  section.result = runEngine(request);
  if (section.result.refusal) return;
  section.coordinates = seligCoordinates(section.result.section);
  // No file's fields are checked for the arrays alone; a format asked for is checked here,
  // so that the call that computes the section refuses it.
  if (line.wasGiven(OptionId::Format)) {
    const FormatOptions options = requestFor(line, section.designation).options;
    section.formatRefused = formatRefusal(section.result.section, *line.format, options);
  }
}

/// computeSection on a worker thread, where nothing may be thrown: what is thrown is the
/// section's refusal.
void compute(Section& section) noexcept {
  try {
    computeSection(section);
  } catch (const std::bad_alloc&) {
    section.result.refusal = Refusal{RefusalKind::OutOfMemory, "", "not enough memory"};
  } catch (const std::exception& failure) {
    section.result.refusal = Refusal{RefusalKind::BadDesignation, kDesignationSubject,
                                     failure.what()};
  }
}

/// Raises the refusal of a section, its message naming the designation.
void refuseFailed(const Section& section) {
  for (const std::optional<Refusal>* refusal : {&section.formatRefused, &section.result.refusal}) {
    if (!*refusal) continue;
    Refusal named = **refusal;
    named.message = section.designation.text + ": " + named.message;
    raise(named);
  }
}

/// Every designation's section in their order, computed on several threads with the
/// interpreter released; the first refusal in that order is raised.
std::vector<Section> computeSections(Call call) {
  const auto shared = std::make_shared<const Call>(std::move(call));
  std::vector<Section> sections;
  sections.reserve(shared->line.designations.size());
  for (const GivenDesignation& designation : shared->line.designations) {
    sections.push_back({shared, designation, {}, {}, {}});
  }
  bool interrupted = false;
  {
    py::gil_scoped_release free;
    const std::size_t count = sections.size();
    const std::size_t threads = workersFor(count, usableCpuCount());
    // Every section is kept, so all may be computed ahead of the one taken. Each section taken
    // in order is a point where Ctrl-C is seen and where a refusal stops the rest: the first
    // refusal in order is the one raised, so nothing after it needs computing.
    computeInOrder<bool>(
        count, threads, count,
        [&](std::size_t i) {
          compute(sections[i]);
          return true;
        },
        [&](std::size_t i, bool&&) {
          if (sections[i].result.refusal || sections[i].formatRefused) return false;
          py::gil_scoped_acquire held;
          if (PyErr_CheckSignals() == 0) return true;
          interrupted = true;
          return false;
        });
  }
  // The signal handler's exception (KeyboardInterrupt), raised once the workers have stopped.
  if (interrupted) throw py::error_already_set();
  for (const Section& section : sections) refuseFailed(section);
  return sections;
}

/// The format a Python value names, by the command line's names and numbers.
const FormatRow& formatOf(const Section& section, const py::handle& format) {
  if (format.is_none()) return *section.call->line.format;
  const OptionRow& formatOption = optionRow(OptionId::Format);
  PythonRequest request;
  const std::string name = *settingText(formatOption, format, request);
  const BuiltRequest built = sweepFrom({{formatOption.name, name}}, {"0012"}, keywordSpelling());
  if (!built.request) raise(*built.refusal);
  refuseFormatsOfManySections(*built.request);
  return *built.request->format;
}

std::string fileText(const Section& section, const py::handle& format) {
  const FormatRow& row = formatOf(section, format);
  const FormatOptions options =
      requestFor(lineFor(*section.call, row), section.designation).options;
  if (std::optional<Refusal> refusal = formatRefusal(section.result.section, row, options)) {
    refusal->message = section.designation.text + ": " + refusal->message;
    raise(*refusal);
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
      !path.is_none() ? std::string(bytesPath(path))
      : section.designation.fileSection
          ? defaultFileNameOfInput(section.designation.inputFile, row.extension)
          : defaultFileName(section.designation.parsed, row.extension);
  if (std::string problem = checkFileName(row, name); !problem.empty()) {
    throw RefusedOption(problem);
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
  if (step == 1) return py::array_t<double>({count, std::size_t{2}}, &section.coordinates[2 * first]);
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

// ----- Sections of coordinates: a coordinate file, or NumPy arrays of points.

/// The keywords without normalise=, which only a section of coordinates takes (the option
/// table's row is the command line's --normalise), and whether it was given true.
std::pair<py::kwargs, bool> withoutNormalise(const py::kwargs& keywords) {
  py::kwargs rest;
  bool normalise = false;
  for (const auto& [key, value] : keywords) {
    if (std::string(py::str(key)) != "normalise") {
      rest[key] = value;
    } else if (!value.is_none()) {
      if (!PyBool_Check(value.ptr())) refuseType("normalise", "a bool", value);
      normalise = value.cast<bool>();
    }
  }
  return {rest, normalise};
}

/// The section of checked coordinates with the keywords' options, built as the command line
/// builds the request of a coordinate file; `source` names it in messages and default names.
Section coordinateSection(const char* function, const std::string& source,
                          std::shared_ptr<const FileSection> fileSection,
                          const py::kwargs& keywords) {
  auto [rest, normalise] = withoutNormalise(keywords);
  PythonRequest request = requestOf(function, rest);
  request.settings.emplace_back(optionRow(OptionId::Input).name, source);
  if (normalise) request.settings.emplace_back(optionRow(OptionId::Normalise).name, "");
  BuiltRequest built = sweepFrom(request.settings, {}, keywordSpelling());
  if (!built.request) raise(*built.refusal);
  SweepRequest line = std::move(*built.request);
  refuseFormatsOfManySections(line);
  takeBlendPoints(line, request);
  if (request.stationsGiven) {
    if (std::optional<Refusal> refusal =
            takeStationText(line, kStationsGiven, request.stations, keywordSpelling())) {
      raise(*refusal);
    }
  }
  line.designations.front().fileSection = std::move(fileSection);
  Call call{std::move(line), std::move(request.epplerAnswers), request.answersGiven};
  call.line = lineFor(call, *call.line.format);
  return std::move(computeSections(std::move(call)).front());
}

/// The section of a coordinate file: Selig, Lednicer or the program's CSV, found from the text.
Section readSection(const py::handle& path, const py::kwargs& keywords) {
  const std::string name(bytesPath(path));
  auto fileSection = std::make_shared<FileSection>();
  std::string problem;
  {
    py::gil_scoped_release free;
    problem = readFileSection(name, *fileSection);
  }
  if (!problem.empty()) throw RefusedDesignation(visibleName(name) + ": " + problem);
  if (fileSection->name.empty()) fileSection->name = defaultFileNameOfInput(name, "");
  if (fileSection->name.ends_with('.')) fileSection->name.pop_back();
  return coordinateSection("read", name, std::move(fileSection), keywords);
}

/// A section's own points as a section of points: its outline in the Selig order, split at
/// the end of its upper surface.
std::shared_ptr<const FileSection> pointsOfSection(const Section& section) {
  const Surfaces& surfaces = section.result.section.surfaces;
  CoordinatePoints points;
  points.name = section.result.section.name;
  forEachOutlinePoint(surfaces, [&](float x, float y) {
    points.x.push_back(x);
    points.y.push_back(y);
    points.lines.push_back(points.x.size());
  });
  points.nose = surfaces.upperX.size() - 1;
  FileSectionReading reading = prepareFileSection(std::move(points));
  if (!reading.error.empty()) {
    throw RefusedOption(keywordOf(*optionByName("blend")) + ": the other section: " +
                        reading.error);
  }
  return std::make_shared<const FileSection>(std::move(reading.section));
}

std::shared_ptr<const FileSection> blendPointsOf(const py::handle& other, std::string& name) {
  if (py::isinstance<Section>(other)) {
    const Section& section = other.cast<const Section&>();
    name = section.result.section.name;
    return pointsOfSection(section);
  }
  const bool path = py::isinstance(other, py::module_::import("os").attr("PathLike")) ||
                    (py::isinstance<py::str>(other) &&
                     isCoordinateFileName(other.cast<std::string>()));
  if (!path) return nullptr;
  name = std::string(bytesPath(other));
  auto file = std::make_shared<FileSection>();
  std::string problem;
  {
    py::gil_scoped_release free;
    problem = readFileSection(name, *file);
  }
  if (!problem.empty()) {
    throw RefusedDesignation(keywordOf(*optionByName("blend")) + ": " + visibleName(name) +
                             ": " + problem);
  }
  return file;
}

// ----- The fits a section was asked for, as the plain values Python's results are made of.

py::object cstOf(const Section& section) {
  const std::optional<CstFit>& fit = section.result.section.cst;
  if (!fit) return py::none();
  py::dict values;
  values["order"] = fit->order;
  values["upper"] = py::array_t<double>(fit->upper.size(), fit->upper.data());
  values["lower"] = py::array_t<double>(fit->lower.size(), fit->lower.data());
  values["leading_edge"] = fit->leadingEdge;
  values["trailing_edge"] = py::make_tuple(fit->upperTrailingEdge, fit->lowerTrailingEdge);
  values["largest_distance"] = fit->largestDistance;
  return values;
}

py::dict nacaFamilyOf(const NacaFit& fit) {
  py::dict values;
  values["camber"] = fit.camber;
  values["position"] = fit.position;
  values["thickness"] = fit.thickness;
  values["closed_trailing_edge"] = fit.closedTrailingEdge;
  values["thickness_vertical"] = fit.thicknessVertical;
  values["largest_distance"] = fit.largestDistance;
  values["designation"] = fit.designation;
  values["designation_distance"] = fit.designationDistance;
  return values;
}

py::object nacaOf(const Section& section) {
  const std::optional<NacaFits>& fits = section.result.section.naca;
  if (!fits) return py::none();
  py::dict values;
  values["four_digit"] = nacaFamilyOf(fits->fourDigit);
  values["five_digit"] = nacaFamilyOf(fits->fiveDigit);
  values["nearest"] = fits->nearest().designation;
  return values;
}

/// The section's surfaces as the engine holds them (floats, unrounded), each (N, 2) from the
/// leading edge: the points another section of points is made of.
py::tuple surfacesOf(const Section& section) {
  const Surfaces& s = section.result.section.surfaces;
  const auto rows = [](const std::vector<float>& x, const std::vector<float>& y) {
    py::array_t<double> array({x.size(), std::size_t{2}});
    auto out = array.mutable_unchecked<2>();
    for (std::size_t i = 0; i < x.size(); ++i) {
      out(static_cast<py::ssize_t>(i), 0) = x[i];
      out(static_cast<py::ssize_t>(i), 1) = y[i];
    }
    return array;
  };
  return py::make_tuple(rows(s.upperX, s.upperY), rows(s.lowerX, s.lowerY));
}

/// The (N, 2) rows of a Python array-like of numbers.
py::array_t<double> pointArray(const char* keyword, const py::handle& value) {
  py::array values;
  try {
    values = py::module_::import("numpy").attr("asarray")(value, "float64");
  } catch (const py::error_already_set&) {
    refuseType(keyword, "an (N, 2) array of numbers", value);
  }
  if (values.ndim() != 2 || values.shape(1) != 2) {
    refuseType(keyword, "an (N, 2) array of numbers", value);
  }
  return py::array_t<double, py::array::forcecast | py::array::c_style>::ensure(values);
}

/// Appends the rows of `rows`, first to last or last to first, to the points; each point's
/// "line" is its row's number (from 1) in the Selig order the points are joined in.
void appendRows(CoordinatePoints& points, const char* keyword, const py::array_t<double>& rows,
                bool reversed) {
  const auto view = rows.unchecked<2>();
  const py::ssize_t count = view.shape(0);
  for (py::ssize_t k = 0; k < count; ++k) {
    const py::ssize_t row = reversed ? count - 1 - k : k;
    const float x = static_cast<float>(view(row, 0)), y = static_cast<float>(view(row, 1));
    // A file's reader refuses such numbers on their line; an array's on its row.
    if (!std::isfinite(x) || !std::isfinite(y)) {
      throw RefusedDesignation(std::string("coordinates: ") + keyword + "[" +
                               std::to_string(row) + "] is not a finite point (" +
                               std::to_string(view(row, 0)) + ", " +
                               std::to_string(view(row, 1)) + ")");
    }
    points.x.push_back(x);
    points.y.push_back(y);
    points.lines.push_back(points.x.size());
  }
}

/// The section of arrays of points: one (N, 2) array in Selig order, or the upper and lower
/// surfaces, each from the leading edge to the trailing edge.
Section arraySection(const py::object& coordinates, const py::object& upper,
                     const py::object& lower, const py::object& name,
                     const py::kwargs& keywords) {
  CoordinatePoints points;
  if (!name.is_none()) {
    if (!py::isinstance<py::str>(name)) refuseType("name", "a str", name);
    points.name = name.cast<std::string>();
  }
  if (!coordinates.is_none()) {
    if (!upper.is_none() || !lower.is_none()) {
      throw py::type_error("from_coordinates() takes an (N, 2) array or upper= and lower=, "
                           "not both");
    }
    appendRows(points, "coordinates", pointArray("coordinates", coordinates), false);
  } else {
    if (upper.is_none() || lower.is_none()) {
      throw py::type_error("from_coordinates() takes an (N, 2) array, or both upper= and "
                           "lower=");
    }
    appendRows(points, "upper", pointArray("upper", upper), true);
    points.nose = points.size() - 1;
    appendRows(points, "lower", pointArray("lower", lower), false);
  }
  FileSectionReading reading;
  {
    py::gil_scoped_release free;
    reading = prepareFileSection(std::move(points));
  }
  if (!reading.error.empty()) throw RefusedDesignation("coordinates: " + reading.error);
  auto fileSection = std::make_shared<FileSection>(std::move(reading.section));
  if (fileSection->name.empty()) fileSection->name = "coordinates";
  const std::string source = fileSection->name;
  return coordinateSection("from_coordinates", source, std::move(fileSection), keywords);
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

// ----- Many sections in one HDF5 file, as the command line's -f hdf5 writes them.

/// The sections of write_hdf5's list in its order: each str a designation made with the
/// keywords (all of them at once, on several threads), each Section as it stands.
std::vector<Section> datasetSections(const py::handle& items, const py::kwargs& keywords) {
  if (py::isinstance<py::str>(items) || !py::isinstance<py::sequence>(items)) {
    refuseType("sections", "a sequence of designations and Sections", items);
  }
  const auto list = py::reinterpret_borrow<py::sequence>(items);
  std::vector<std::string> designations;
  for (const py::handle item : list) {
    if (!py::isinstance<Section>(item)) designations.push_back(designationText(item));
  }
  std::vector<Section> made =
      computeSections(callOf(requestOf("write_hdf5", keywords), designations));
  std::vector<Section> sections;
  sections.reserve(py::len(list));
  std::size_t next = 0;
  for (const py::handle item : list) {
    sections.push_back(py::isinstance<Section>(item) ? item.cast<const Section&>()
                                                     : std::move(made[next++]));
  }
  return sections;
}

/// The first section whose options differ from the first's: one file records one set of
/// options. Sections made by one call share theirs.
const Section* differentOptions(const std::vector<Section>& sections) {
  const Section& first = sections.front();
  const std::vector<Setting> settings = settingsOf(first.call->line, first.designation);
  for (const Section& section : sections) {
    if (section.call != first.call &&
        settingsOf(section.call->line, section.designation) != settings) {
      return &section;
    }
  }
  return nullptr;
}

py::str writeDataset(const py::handle& path, const py::handle& items, bool compress,
                     const py::kwargs& keywords) {
  if (!datasetFilesAvailable()) {
    throw std::runtime_error(std::string("write_hdf5(): this build writes no HDF5 files; "
                                         "apt-get install ") +
                             kDatasetPackage + " and build the module again");
  }
  const std::string name(bytesPath(path));
  std::vector<Section> sections = datasetSections(items, keywords);
  if (sections.empty()) throw RefusedOption("write_hdf5(): no sections to write");
  const Section& first = sections.front();
  const std::size_t points = outlineSize(first.result.section.surfaces);
  for (const Section& section : sections) {
    if (const std::size_t count = outlineSize(section.result.section.surfaces); count != points) {
      throw RefusedOption("write_hdf5(): " + section.designation.text + " has " +
                          std::to_string(count) + " outline points and " +
                          first.designation.text + " " + std::to_string(points) +
                          ": one file holds sections of one count");
    }
  }
  if (const Section* other = differentOptions(sections)) {
    throw RefusedOption("write_hdf5(): " + other->designation.text + " was made with other "
                        "options than " + first.designation.text +
                        ", and one file records one set of options");
  }
  std::string problem = checkOutputName(name);
  if (problem.empty()) {
    py::gil_scoped_release free;
    DatasetLayout layout;
    layout.outlinePoints = points;
    layout.propertyNames = datasetPropertyNames();
    layout.compress = compress;
    layout.settings = datasetSettings(first.call->line, first.designation);
    std::unique_ptr<SectionDataset> dataset = SectionDataset::create(name, layout, problem);
    for (std::size_t i = 0; dataset && problem.empty() && i < sections.size(); ++i) {
      problem = dataset->append(datasetSection(sections[i].result.section,
                                               sections[i].designation.text));
      if (!problem.empty()) problem = sections[i].designation.text + ": " + problem;
    }
    if (dataset && problem.empty()) problem = dataset->finish();
  }
  if (!problem.empty()) {
    PyErr_SetString(PyExc_OSError,
                    ("cannot write " + visibleName(name) + ": " + problem).c_str());
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeFSDefault(name.c_str()));
}

// ----- A wing lofted through sections at span stations, as the command line's --wing.

/// The CAD format of a file name's extension: .step or .stp, .iges or .igs, .stl.
const CadFormatRow& cadFormatOfPath(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of('/');
  const std::string extension =
      dot == std::string::npos || (slash != std::string::npos && dot < slash)
          ? ""
          : name.substr(dot + 1);
  std::string lower = extension;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const char* format = lower == "stp" ? "step" : lower == "igs" ? "iges" : lower.c_str();
  const CadFormatRow* row = cadFormatByName(format);
  if (row == nullptr) {
    throw RefusedOption("loft(): " + visibleName(name) +
                        " does not end in .step, .stp, .iges, .igs or .stl, the files a "
                        "loft is written in");
  }
  return *row;
}

/// One station as Python gives it: the numbers of a line of the station table, and the
/// section (already made by section() or read()).
struct LoftStation {
  double span, chord, twist, x, z;
  const Section* section;
};

/// The stations checked by the station table's own rules (two at least, in increasing span
/// order, every chord above 0): the table their numbers make, one station a line.
void checkStations(const std::vector<LoftStation>& stations) {
  std::string table;
  for (const LoftStation& station : stations) {
    for (const double value : {station.span, station.chord, station.twist, station.x, station.z}) {
      table += floatText(value) + " ";
    }
    table += "section\n";
  }
  const WingTable parsed = parseWingTable(table);
  if (!parsed.error.empty()) {
    // The table's lines are the stations, from 1.
    std::string message = parsed.error;
    for (std::size_t at = 0; (at = message.find("line ", at)) != std::string::npos;) {
      message.replace(at, 5, "station ");
      at += 8;
    }
    throw RefusedOption("loft(): " + message);
  }
}

py::str loftWing(const py::handle& stationList, const py::handle& path, bool ruled,
                 const py::object& tolerance, const py::object& units,
                 const py::kwargs& keywords) {
  if (!cadAvailable()) throw std::runtime_error("loft(): " + cadUnavailableMessage());
  const std::string name(bytesPath(path));
  const CadFormatRow& format = cadFormatOfPath(name);
  // The loft's request, checked by the command line's rules for --wing.
  PythonRequest request = requestOf("loft", keywords);
  request.settings.emplace_back(optionRow(OptionId::Wing).name, "(stations)");
  request.settings.emplace_back(optionRow(OptionId::Format).name, format.name);
  request.settings.emplace_back(optionRow(OptionId::Loft).name, ruled ? "ruled" : "smooth");
  if (!tolerance.is_none()) {
    request.settings.emplace_back(optionRow(OptionId::StlTolerance).name,
                                  realText("stl_tolerance", tolerance));
  }
  if (!units.is_none()) {
    request.settings.emplace_back(optionRow(OptionId::Units).name, *settingText(
                                      optionRow(OptionId::Units), units, request));
  }
  BuiltRequest built = sweepFrom(request.settings, {}, keywordSpelling());
  if (!built.request) raise(*built.refusal);
  const SweepRequest& line = *built.request;

  std::vector<LoftStation> stations;
  for (const py::handle item : py::reinterpret_borrow<py::sequence>(stationList)) {
    const auto fields = py::reinterpret_borrow<py::tuple>(item);
    stations.push_back({fields[0].cast<double>(), fields[1].cast<double>(),
                        fields[2].cast<double>(), fields[3].cast<double>(),
                        fields[4].cast<double>(), &fields[5].cast<const Section&>()});
  }
  checkStations(stations);
  std::string problem = checkOutputName(name);
  std::string text;
  {
    py::gil_scoped_release free;
    std::vector<SpanSection> sections(stations.size());
    for (std::size_t i = 0; i < stations.size() && problem.empty(); ++i) {
      const LoftStation& station = stations[i];
      const Section& section = *station.section;
      SectionRequest made =
          requestFor(section.call->line, section.designation, &cadSectionFormat());
      made.placement = {static_cast<float>(station.chord), static_cast<float>(station.twist),
                        line.placement.pivot, static_cast<float>(station.x),
                        static_cast<float>(station.z)};
      made.writeText = false;
      const std::string label = "station " + std::to_string(i + 1) + " (" +
                                visibleName(section.designation.text) + ")";
      EngineResult result = runEngine(made);
      if (result.refusal) {
        problem = label + ": " + result.refusal->message;
        break;
      }
      sections[i] = {std::move(result.section.surfaces), static_cast<float>(station.span),
                     static_cast<float>(station.chord), label};
    }
    CadOptions options = line.cad;
    options.units = line.units;
    if (problem.empty()) {
      problem = textThroughScratchFile(
          "wing." + std::string(format.extension),
          [&](const std::string& scratch) {
            return writeWingCad(sections, format.format, options, scratch);
          },
          text);
      if (!problem.empty()) problem = "the wing cannot be made: " + problem;
    }
    if (problem.empty()) problem = writeOutputFile(name, text);
  }
  if (!problem.empty()) {
    PyErr_SetString(PyExc_OSError, ("cannot write " + visibleName(name) + ": " + problem).c_str());
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::str>(PyUnicode_DecodeFSDefault(name.c_str()));
}

/// The rows Python takes, in the table's order.
std::vector<const OptionRow*> keywordRows() {
  std::vector<const OptionRow*> rows;
  for (const OptionRow& row : optionRows()) {
    if ((row.frontEnds & kPython) != 0) rows.push_back(&row);
  }
  return rows;
}

/// A keyword's default as a Python value: what the request holds when it is left out, or None
/// where no value gives it.
py::object keywordDefault(const OptionRow& row) {
  if (row.kind == OptionKind::Flag) return py::bool_(row.negatedKeyword);
  const std::string text = row.defaultValue != nullptr ? row.defaultValue() : "";
  if (text.empty()) return py::none();
  switch (row.kind) {
    case OptionKind::Count:
      return py::int_(std::stoll(text));
    case OptionKind::Number:
      return py::float_(std::stod(text));
    case OptionKind::Pair: {
      const std::size_t comma = text.find(',');
      return py::make_tuple(std::stod(text.substr(0, comma)),
                            std::stod(text.substr(comma + 1)));
    }
    default:
      return py::str(text);
  }
}

/// The Python types a keyword takes, as the type stub writes them.
std::string keywordType(const OptionRow& row) {
  switch (row.kind) {
    case OptionKind::Count: return "int";
    case OptionKind::Number: return row.word != nullptr ? "str | float" : "float";
    case OptionKind::Choice:
      if (std::string_view(row.name) == "blend") return "str | tuple[str | Path | Section, float]";
      return row.id == OptionId::Format || row.id == OptionId::Spacing ? "Name" : "str";
    case OptionKind::Flag: return "bool";
    case OptionKind::Pair: return "tuple[float, float]";
    case OptionKind::File:
      return row.id == OptionId::Stations ? "npt.ArrayLike" : "str | Sequence[str]";
  }
  return "object";
}

/// [(keyword, default, type, help)] of every keyword, in the table's order: the package's
/// signatures and the type stub's test read them.
py::list keywordList() {
  py::list list;
  for (const OptionRow* row : keywordRows()) {
    list.append(py::make_tuple(keywordOf(*row), keywordDefault(*row), keywordType(*row),
                               std::string(row->help)));
  }
  return list;
}

/// The keywords' part of the docstrings, a line each from the table's rows.
std::string keywordsDoc() {
  std::string text = "\nKeywords (None or left out: the default in [ ]):\n";
  for (const OptionRow* row : keywordRows()) {
    std::string line = "  " + keywordOf(*row) + ": " + row->help;
    if (row->values != nullptr) line += ", " + row->values();
    const py::object standard = keywordDefault(*row);
    if (!standard.is_none()) line += " [" + std::string(py::repr(standard)) + "]";
    else if (row->defaultWords != nullptr) line += std::string(" [") + row->defaultWords + "]";
    if (row->formats != nullptr) {
      std::string formats;
      for (const FormatRow& format : formatRows()) {
        if (format.*row->formats) formats += std::string(formats.empty() ? "" : ", ") + format.name;
      }
      line += " (format " + keywordSetting(optionRow(OptionId::Format), formats)
                                .substr(keywordOf(optionRow(OptionId::Format)).size() + 1) + ")";
    }
    text += line + "\n";
  }
  return text +
         "\nAn option given where it changes nothing is refused; text() and write() in another "
         "format write it with that format's defaults."
         "\n\nRaises DesignationError for a designation that is none of the accepted forms or "
         "whose section cannot be computed, OptionError for a value that is refused (both "
         "ValueError, naming the keyword), TypeError for an unknown keyword or a value of the "
         "wrong type.";
}

/// The examples of the family rows' form lines, quoted: "2412", "23012", ...
std::string quotedExamples() {
  std::string text;
  for (const std::string& example : designationExamples()) {
    text += (text.empty() ? "\"" : ", \"") + example + "\"";
  }
  return text;
}

}  // namespace

PYBIND11_MODULE(_kestrel, module) {
  // Every docstring begins with its own signature, in the keywords' terms.
  py::options options;
  options.disable_function_signatures();
  module.doc() =
      "NACA wing sections of every family as NumPy arrays, and the files of The Kestrel's "
      "command line, byte for byte.";

  auto designationError = py::register_exception<RefusedDesignation>(
      module, "DesignationError", PyExc_ValueError);
  designationError.attr("__doc__") =
      "A designation that is none of the accepted forms, or whose section cannot be computed; "
      "the message is the command line's.";
  auto optionError =
      py::register_exception<RefusedOption>(module, "OptionError", PyExc_ValueError);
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
          [](const py::object& self) {
            // A read-only view of the section's own numbers, which never change: no copy.
            const Section& s = self.cast<const Section&>();
            py::array_t<double> rows({s.rowCount(), std::size_t{2}}, s.coordinates.data(), self);
            using py::detail::npy_api;
            py::detail::array_proxy(rows.ptr())->flags &= ~npy_api::NPY_ARRAY_WRITEABLE_;
            return rows;
          },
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
      .def_property_readonly("cst", &cstOf,
                             "The CST fit of fit='cst:N' as a dict of its values; None without.")
      .def_property_readonly("naca", &nacaOf,
                             "The nearest NACA sections of fit='naca' as a dict; None without.")
      .def_property_readonly("surfaces", &surfacesOf,
                             "(upper, lower), each (N, 2) from the leading edge, unrounded.")
      .def("__len__", &Section::pointCount, "Points per surface.")
      .def("__repr__", [](const Section& s) {
        return "<kestrel.Section " + s.result.section.name + ", " +
               std::to_string(s.pointCount()) + " points per surface>";
      });

  for (const char* name : {"DesignationError", "OptionError", "Section"}) {
    module.attr(name).attr("__module__") = "kestrel";
  }

  module.attr("__version__") = plainNumber(kProgramVersion);

  module.def("keywords", &keywordList,
             "keywords() -> list[tuple[str, object, str, str]]\n\n"
             "(keyword, default, type, help) of every keyword of section() and sections(), in "
             "order.");
  module.def(
      "section",
      [](const py::object& designation, const py::kwargs& keywords) {
        Call call = callOf(requestOf("section", keywords), {designationText(designation)});
        return std::move(computeSections(std::move(call)).front());
      },
      py::arg("designation"),
      (std::string("section(designation, **options) -> Section\n\n"
                   "The section of a designation as the command line reads one: ") +
       quotedExamples() + "; any letter case, \"NACA\" may stand before it.\n" +
       keywordsDoc())
          .c_str());
  const std::string coordinatesDoc =
      "The keywords are section()'s for the points (points, spacing, stations: repanelled "
      "there along the spline; none: the points given are kept), the trailing edge and the "
      "placement (te, chord, rotate, pivot, offset, ...) and format, and normalise=True puts "
      "the section on the unit chord with its leading edge at (0, 0) (otherwise it keeps its "
      "own frame). A refusal of the points raises DesignationError naming the line (the row, "
      "from 1, in Selig order, for arrays).\n" +
      keywordsDoc();
  module.def("read", &readSection, py::arg("path"),
             ("read(path, **options) -> Section\n\n"
              "The section of a coordinate file: the Selig or Lednicer layout or the program's "
              "CSV, found from the file itself. " + coordinatesDoc).c_str());
  const std::string fromCoordinatesDoc =
      "from_coordinates(coordinates=None, *, upper=None, lower=None, name=None, **options) -> "
      "Section\n\n"
      "The section of points: an (N, 2) array of x, y in Selig order (upper trailing edge "
      "round the nose to the lower trailing edge), or upper= and lower=, each (N, 2) from the "
      "leading edge to the trailing edge; name is the files' name line [\"coordinates\"]. " +
      coordinatesDoc;
  const auto fromCoordinates = [](const py::object& coordinates, const py::object& upper,
                                  const py::object& lower, const py::object& name,
                                  const py::kwargs& keywords) {
    return arraySection(coordinates, upper, lower, name, keywords);
  };
  module.def("from_coordinates", fromCoordinates, py::arg("coordinates") = py::none(),
             py::kw_only(), py::arg("upper") = py::none(), py::arg("lower") = py::none(),
             py::arg("name") = py::none(), fromCoordinatesDoc.c_str());
  section.def_static("from_coordinates", fromCoordinates, py::arg("coordinates") = py::none(),
                     py::kw_only(), py::arg("upper") = py::none(),
                     py::arg("lower") = py::none(), py::arg("name") = py::none(),
                     fromCoordinatesDoc.c_str());
  module.def("write_hdf5", &writeDataset, py::arg("path"), py::arg("sections"),
             py::arg("compress") = false,
             (std::string("write_hdf5(path, sections, compress=False, **options) -> str\n\n"
                          "Writes the sections into one HDF5 file, the layout of the command "
                          "line's -f hdf5: each item of sections a designation (made with the "
                          "options) or a Section. Every section must have the point count of "
                          "the first and been made with its options. compress deflates the "
                          "numeric columns. Returns the path; OSError when it cannot be "
                          "written (nothing is then left behind), RuntimeError where the "
                          "module was built without HDF5 (libhdf5-dev).\n") +
              keywordsDoc())
                 .c_str());
  module.def("loft", &loftWing, py::arg("stations"), py::arg("path"), py::arg("ruled") = true,
             py::arg("stl_tolerance") = py::none(), py::arg("units") = py::none(),
             "loft(stations, path, ruled, stl_tolerance, units, **options) -> str\n\n"
             "The extension's side of kestrel.loft: stations as (span, chord, twist, x, z, "
             "Section) tuples.");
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
