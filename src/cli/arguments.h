#pragma once
// The command line read into what a run is to do: a pure function of the arguments, so every
// rule is checked before anything is read or written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/output_file.h"
#include "cad/cad_formats.h"
#include "cad/cad_shapes.h"
#include "catalogue/defaults.h"
#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "catalogue/sweeps.h"
#include "engine/engine.h"

namespace kestrel {

struct CommandLine {
  enum class Action { Help, Version, Write };
  Action action = Action::Write;

  /// A designation as given and as read, or a coordinate file to read as the section.
  struct Designation {
    std::string text;
    ParsedDesignation parsed;
    /// The coordinate file, "" for a designation...
    std::string inputFile;
    /// ...and its section, once the file has been read.
    std::shared_ptr<const FileSection> fileSection;
  };
  std::vector<Designation> designations;
  /// The designations of a grid or a sample, made when their turn comes (with -f hdf5; for
  /// another format they are listed in `designations`).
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
  float meanLineA = 1.0f;
  Frame frame = kDefaultFrame;
  /// The constants of the 5-digit mean lines in the textbook frame.
  MeanLineConstants meanLineConstants = MeanLineConstants::Published;
  /// The trailing edge and the placement of the unit section.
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
  /// The cards those answers give, once the file has been read.
  std::string epplerCases;
  /// Where the file goes: "" for the default name here, "-" for standard output, a file, or a
  /// folder for the default names.
  std::string output;
  /// Where the drawing goes, like `output`; "" for none.
  std::string plot;
  /// The drawing shows the mean line too.
  bool plotMeanLine = false;
  /// The options of the newer formats: mesh, far field, splines, unit, points in the
  /// properties file.
  MeshOptions mesh = kDefaultMesh;
  bool dxfSpline = false;
  bool scriptSpline = false;
  std::string units;
  bool withPoints = false;
  /// A line of the section's measured properties on standard error for each section.
  bool summary = false;
  bool quiet = false;
  /// Seconds a write waits for another run writing the same file in place.
  float lockWaitSeconds = static_cast<float>(kDefaultLockWaitSeconds);
};

struct ParsedArguments {
  /// Set when the arguments are usable...
  std::optional<CommandLine> commandLine;
  /// ...otherwise what is wrong with them.
  std::string error;
};

/// Whether an argument names a coordinate file rather than a designation: it holds a '/' or
/// ends in .dat, .csv or .txt (in any letter case), which no designation does. Other names
/// are given with --input.
bool isCoordinateFileName(std::string_view argument);

/// Reads the arguments after the program name.
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

}  // namespace kestrel
