#pragma once
// The options, one row each: the names, the kind of value, the range or choices, the default,
// one line of help, what the option applies to (formats, families, frames, the redistribution)
// and where its value lands in the request. Like the family and format rows this table is the
// one place that knows an option: the command line's parser and usage text, the Python
// keywords and the page's controls are read from it.
//
// The request builder below turns a front-end's settings (option name -> value text) into the
// requests of its designations, or a typed refusal. Every front-end calls it; each spells the
// options in its own words (`--mach` on the command line, `mach=` in Python) through a
// Spelling, and maps a refusal's kind, never its message, to what it does.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/designations.h"
#include "catalogue/families.h"
#include "catalogue/formats.h"
#include "catalogue/refusal.h"
#include "catalogue/request.h"

namespace kestrel {

/// What an option's value is.
enum class OptionKind {
  Count,   ///< a whole number
  Number,  ///< a number
  Choice,  ///< a name of a list (or, for some, its number there)
  File,    ///< a file name, whose file the front-end reads
  Flag,    ///< no value: given or not
  Pair,    ///< two numbers, "A,B"
};

/// The front-ends that take an option.
enum FrontEnds : unsigned {
  kCommandLine = 1,
  kPython = 2,
  kPage = 4,
  kEveryFrontEnd = kCommandLine | kPython | kPage,
};

/// The rows the builder and the front-ends name in their own rules; a new option needs none.
enum class OptionId {
  Other,
  Points,
  ComputationalPoints,
  Spacing,
  Stations,
  NoRedistribution,
  Format,
  Output,
  EpplerCases,
  Plot,
  PlotMeanLine,
  Frame,
  Chord,
  Rotate,
  Farfield,
  Summary,
  Quiet,
  Help,
  Version,
};

struct SweepRequest;

struct OptionRow {
  /// The long name, as the command line, the page's fields and (with '_' for '-') Python take it.
  const char* name;
  char shortName = '\0';
  OptionKind kind = OptionKind::Flag;
  /// The value's placeholder in the usage text ("N"); "" for a flag.
  const char* valueName = "";
  /// One line of help.
  const char* help = "";
  /// The range or choices in words, for the help texts; nullptr for none to say.
  std::string (*values)() = nullptr;
  /// The default as the option's value text ("100", "cosine"); "" where there is none to give.
  std::string (*defaultValue)() = nullptr;
  /// The default in words where no value text gives it ("chord/50"); nullptr for none.
  const char* defaultWords = nullptr;
  /// A word a number option takes in place of a number ("closed"); nullptr for none.
  const char* word = nullptr;

  // What the option applies to; given where it applies to nothing, it is refused.
  /// The formats that take it (the row's yes); nullptr for every format.
  bool FormatRow::*formats = nullptr;
  /// The families whose digits take it, and those families in words; nullptr for all.
  bool (*families)(const FamilyRow& family, const DesignationDigits& digits) = nullptr;
  const char* familiesText = nullptr;
  /// The one frame it applies to, and what the other frame lacks.
  std::optional<Frame> frame = std::nullopt;
  const char* frameReason = nullptr;
  /// It chooses output stations: it changes nothing where every section stays at the
  /// computational stations (kept as computed).
  bool outputStations = false;
  /// Another option it needs, and what it does with that one ("{}" stands for its name).
  OptionId needs = OptionId::Other;
  const char* needsReason = nullptr;

  unsigned frontEnds = kEveryFrontEnd;
  /// Python's keyword where it is not the name with '_' for '-'; a negated flag's keyword
  /// (no-redistribution: redistribution=False) defaults to true.
  const char* keyword = nullptr;
  bool negatedKeyword = false;
  OptionId id = OptionId::Other;

  /// Where the value lands: "" or why it is refused ("is not a length above 0").
  std::string (*set)(SweepRequest& request, std::string_view value) = nullptr;
  /// For an option of the family laws: the digit it sets (in the sweep's `digitOptions`),
  /// which every designation's digits take from there.
  float DesignationDigits::*digit = nullptr;
};

/// Every option in the order of the usage text.
const std::vector<OptionRow>& optionRows();

/// The row of a long name, a short name or a Python keyword; nullptr for none.
const OptionRow* optionByName(std::string_view name);
const OptionRow* optionByShortName(char name);
const OptionRow* optionByKeyword(std::string_view keyword);

/// The row the builder or a front-end names in its own rules.
const OptionRow& optionRow(OptionId id);

/// The Python keyword of a row: its name with '_' for '-', unless the row says otherwise.
std::string keywordOf(const OptionRow& row);

/// The subject of a refusal about a designation.
inline constexpr const char* kDesignationSubject = "designation";

/// How a front-end names its options in messages.
struct Spelling {
  /// The option itself: "--mach", "mach=".
  std::string (*option)(const OptionRow& row);
  /// The option whose value is refused: "--mach", "mach".
  std::string (*subject)(const OptionRow& row);
  /// The option with a value of it: "-f ises", "format='ises'"; `value` may list several
  /// values, ", " between them.
  std::string (*setting)(const OptionRow& row, std::string_view value);
  /// The option with its placeholder, as a hint what to give: "--farfield R", "farfield=".
  std::string (*withPlaceholder)(const OptionRow& row);
  /// The option's file: "--stations x.txt", "stations".
  std::string (*file)(const OptionRow& row, std::string_view name);
};

/// The command line's spelling, which the page shares.
const Spelling& commandLineSpelling();

/// A designation as given and as read.
struct GivenDesignation {
  std::string text;
  ParsedDesignation parsed;
};

/// The requests of one call: its designations and the options they share, as the builder
/// has checked them.
struct SweepRequest {
  enum class Action { Help, Version, Write };
  Action action = Action::Write;
  std::vector<GivenDesignation> designations;

  StationChoice stations;
  /// The station file to read instead of generating stations; "" for none.
  std::string stationsFile;
  std::size_t computationalPoints = kDefaultComputationalPointCount;
  bool redistribute = true;
  /// The digits the family options set (the rows with a `digit`), for every designation.
  DesignationDigits digitOptions;
  Frame frame = kDefaultFrame;
  TrailingEdge trailingEdge;
  Placement placement;
  const FormatRow* format = &defaultFormat();
  IsesDomain ises = kDefaultIsesDomain;
  /// The file of answers to the Eppler analysis-case questions; "" for the default cards.
  std::string epplerCasesFile;
  /// The cards those answers give, once they have been read.
  std::string epplerCases;
  MeshOptions mesh;
  bool dxfSpline = false;
  bool scriptSpline = false;
  std::string units;
  bool withPoints = false;

  /// The command line's own: where the file goes ("" for the default name here, "-" for
  /// standard output, a file, or a folder for the default names), where the drawing goes
  /// (like the file; "" for none) and whether it shows the mean line, a line of measured
  /// properties for each section, no report lines.
  std::string output;
  std::string plot;
  bool plotMeanLine = false;
  bool summary = false;
  bool quiet = false;

  /// The rows given, in their order.
  std::vector<const OptionRow*> given;
  bool wasGiven(OptionId id) const;
};

/// The request for one designation of the sweep, with the options its format takes (or those
/// `format` takes, when it is given).
SectionRequest requestFor(const SweepRequest& sweep, const ParsedDesignation& designation,
                          const FormatRow* format = nullptr);

/// Settings in the order given: option name -> value text ("" for a flag).
using Settings = std::vector<std::pair<std::string, std::string>>;

/// A sweep request or the refusal that stops it.
struct BuiltRequest {
  std::optional<SweepRequest> request;
  std::optional<Refusal> refusal;
};

/// Builds a sweep step by step, for a front-end whose settings and designations come in an
/// order of their own (the command line's arguments): each refused where it stands.
class RequestBuilder {
 public:
  explicit RequestBuilder(const Spelling& spelling) : spelling_(spelling) {}

  /// Checks a value against its row and lands it in the request.
  std::optional<Refusal> take(const OptionRow& row, std::string_view value);
  /// Reads a designation.
  std::optional<Refusal> takeDesignation(std::string_view text);
  /// The request once every setting is taken: the rules of options together, and an option
  /// given where it applies to nothing is refused.
  BuiltRequest finish();

 private:
  const Spelling& spelling_;
  SweepRequest request_;
};

/// The whole builder at once: the settings (by long name), then the designations.
BuiltRequest sweepFrom(const Settings& settings, const std::vector<std::string>& designations,
                         const Spelling& spelling = commandLineSpelling());

/// The request of one designation, or the refusal.
struct OneRequest {
  std::optional<SectionRequest> request;
  std::optional<Refusal> refusal;
};
OneRequest requestFrom(const Settings& settings, std::string_view designation,
                       const Spelling& spelling = commandLineSpelling());

/// Reads the text of the station file `name` into the request's stations; nothing or the
/// refusal naming the file.
std::optional<Refusal> takeStationText(SweepRequest& request, std::string_view name,
                                       std::string_view text, const Spelling& spelling);

}  // namespace kestrel
