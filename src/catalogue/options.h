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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad/cad_formats.h"
#include "cad/cad_shapes.h"
#include "catalogue/defaults.h"
#include "catalogue/designations.h"
#include "catalogue/families.h"
#include "catalogue/formats.h"
#include "catalogue/refusal.h"
#include "catalogue/request.h"
#include "catalogue/sweeps.h"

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
  FarfieldBox,
  Summary,
  Quiet,
  Help,
  Version,
  Wing,
  Loft,
  StlTolerance,
  Sweep,
  Sample,
  Count,
  Seed,
  Input,
  Normalise,
  Thickness,
  ThicknessScale,
  Camber,
  CamberScale,
  Fit,
  UseFit,
  Pivot,
  Offset,
  Units,
};

struct SweepRequest;

/// The groups of the help; an option's row names one.
inline constexpr const char* kCommon = "common";
inline constexpr const char* kSection = "section";
inline constexpr const char* kFormats = "formats";
inline constexpr const char* kOperations = "operations";
inline constexpr const char* kCad = "cad";
inline constexpr const char* kDatasets = "datasets";
inline constexpr const char* kFiles = "files";
/// Every group, in the order of the help.
inline constexpr const char* kOptionGroups[] = {kCommon, kSection, kFormats, kOperations, kCad, kDatasets,
                                                kFiles};

struct OptionRow {
  /// The long name, as the command line, the page's fields and (with '_' for '-') Python take it.
  const char* name;
  char shortName = '\0';
  OptionKind kind = OptionKind::Flag;
  /// The value's placeholder in the usage text ("N"); "" for a flag.
  const char* valueName = "";
  /// The group of the help it is listed in: `kCommon` in the short help, the others under
  /// their topic (`--help TOPIC`, `--help all`).
  const char* group = kCommon;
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
  /// It is about the section's own file or drawing, which a CAD file has no use for.
  bool sectionFileOnly = false;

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

/// A designation as given and as read, or a coordinate file to read as the section.
struct GivenDesignation {
  std::string text;
  ParsedDesignation parsed;
  /// The coordinate file, "" for a designation...
  std::string inputFile;
  /// ...and its section, once the file has been read.
  std::shared_ptr<const FileSection> fileSection;
};

/// The requests of one call: its designations and the options they share, as the builder
/// has checked them.
struct SweepRequest {
  enum class Action { Help, Version, Write };
  Action action = Action::Write;
  /// The topic of the help asked for ("" for the usage text, "all", or a group).
  std::string helpTopic;
  std::vector<GivenDesignation> designations;
  /// The designations of a grid or a sample, made when their turn comes (then `designations`
  /// is empty): a sweep of any length holds none of them.
  std::optional<Sweep> sweep;
  /// The options that make it, as given: --sweep or --sample, --count and --seed (0 when not
  /// given).
  std::string sweepGrid, sweepSample;
  std::size_t sampleCount = 0;
  std::optional<std::uint64_t> sampleSeed;
  /// The dataset's numeric columns are compressed.
  bool compress = false;
  /// A coordinate file's section on the unit chord, leading edge at (0, 0).
  bool normalise = false;
  /// A coordinate file's section repanelled at the stations asked for (-n, -s, --stations);
  /// without them its own points are kept.
  bool repanel = false;

  StationChoice stations;
  /// The station file to read instead of generating stations; "" for none.
  std::string stationsFile;
  std::size_t computationalPoints = kDefaultComputationalPointCount;
  bool redistribute = true;
  /// The digits the family options set (the rows with a `digit`), for every designation.
  DesignationDigits digitOptions;
  Frame frame = kDefaultFrame;
  /// The constants of the 5-digit mean lines in the textbook frame.
  MeanLineConstants meanLineConstants = MeanLineConstants::Published;
  TrailingEdge trailingEdge;
  Placement placement;
  /// The operations on each section and its fits; a blend's other section is read into
  /// `operations.blendWith`.
  OperationsRequest operations;
  const FormatRow* format = &defaultFormat();
  /// A CAD format (-f step, iges, stl), written in place of `format`; nullptr for none.
  const CadFormatRow* cadFormat = nullptr;
  /// The station table of a wing to loft; "" for sections one by one.
  std::string wingFile;
  /// The loft and the STL's tolerance (the unit is `units`).
  CadOptions cad;
  IsesDomain ises = kDefaultIsesDomain;
  /// The file of answers to the Eppler analysis-case questions; "" for the default cards.
  std::string epplerCasesFile;
  /// The cards those answers give, once they have been read.
  std::string epplerCases;
  MeshOptions mesh = kDefaultMesh;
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
  /// Seconds a write waits for another run writing the same file in place.
  float lockWaitSeconds = static_cast<float>(kDefaultLockWaitSeconds);

  /// The rows given, in their order.
  std::vector<const OptionRow*> given;
  bool wasGiven(OptionId id) const;
};

/// How many sections the request makes: its designations, or its sweep's.
std::size_t designationCount(const SweepRequest& sweep);

/// The text of the i-th designation (or coordinate file), for a message.
std::string designationText(const SweepRequest& sweep, std::size_t i);

/// The i-th designation or coordinate file: as given, or made by the sweep when asked for;
/// nullopt for a sweep's designation that makes no section.
std::optional<GivenDesignation> designationAt(const SweepRequest& sweep, std::size_t i);

/// The request for one designation of the sweep, with the options its format takes (or those
/// `format` takes, when it is given).
SectionRequest requestFor(const SweepRequest& sweep, const ParsedDesignation& designation,
                          const FormatRow* format = nullptr);

/// The same for a designation or a coordinate file of the sweep (its section read).
SectionRequest requestFor(const SweepRequest& sweep, const GivenDesignation& designation,
                          const FormatRow* format = nullptr);

/// The frame and the options a section is made with, as the files that record them name them.
std::vector<Setting> settingsOf(const SweepRequest& sweep, const GivenDesignation& designation);

/// Whether an argument names a coordinate file rather than a designation: it holds a '/' or
/// ends in .dat, .csv or .txt (in any letter case), which no designation does. Other names
/// are given with --input.
bool isCoordinateFileName(std::string_view argument);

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
  /// Takes a coordinate file to read as a section.
  void takeCoordinateFile(std::string_view name);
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
