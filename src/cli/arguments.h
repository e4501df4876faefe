#pragma once
// The command line read into what a run is to do: a pure function of the arguments, so every
// rule is checked before anything is read or written.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "engine/engine.h"

namespace kestrel {

struct CommandLine {
  enum class Action { Help, Version, Write };
  Action action = Action::Write;

  /// A designation as given and as read.
  struct Designation {
    std::string text;
    ParsedDesignation parsed;
  };
  std::vector<Designation> designations;

  StationChoice stations;
  /// The station file to read instead of generating stations; "" for none.
  std::string stationsFile;
  std::size_t computationalPoints = kDefaultComputationalPointCount;
  bool redistribute = true;
  float meanLineA = 1.0f;
  Frame frame = kDefaultFrame;
  /// The trailing edge and the placement of the unit section.
  TrailingEdge trailingEdge;
  Placement placement;
  /// The operations on each section and its fits; a blend's other section is read into
  /// `operations.blendWith`.
  OperationsRequest operations;
  const FormatRow* format = &defaultFormat();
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
  MeshOptions mesh;
  bool dxfSpline = false;
  bool scriptSpline = false;
  std::string units;
  bool withPoints = false;
  /// A line of the section's measured properties on standard error for each section.
  bool summary = false;
  bool quiet = false;
};

struct ParsedArguments {
  /// Set when the arguments are usable...
  std::optional<CommandLine> commandLine;
  /// ...otherwise what is wrong with them.
  std::string error;
};

/// Reads the arguments after the program name.
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

}  // namespace kestrel
