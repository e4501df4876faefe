#pragma once
// A request for one section: its family and digits, stations, frame, trailing edge, placement,
// format and the format's options. The request builder (catalogue/options.h) makes it from a
// front-end's settings; the engine (engine/engine.h) computes it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/formats.h"
#include "operations/section_operations.h"
#include "sections/designation_digits.h"
#include "sections/trailing_edge.h"
#include "surfaces/file_section.h"
#include "surfaces/placement.h"
#include "writers/finished_section.h"

namespace kestrel {

/// The output stations: a distribution (spacing 1 to 4 of the menu) of `count` points, or the
/// `given` values when there are any.
struct StationChoice {
  float spacing = kDefaultSpacing;
  std::size_t count = kDefaultPointCount;
  std::vector<float> given;
};

/// The operations on the unit section, after its trailing edge and before its placement, and
/// the fits of the result.
struct OperationsRequest {
  /// The operations themselves; a blend's other section is made by the engine from
  /// `blendWith`, at the request's own stations and frame.
  Operations operations;
  struct BlendWith {
    float family = 1.0f;
    DesignationDigits digits;
    double fraction = 0.0;
    /// The designation or the coordinate file's name as it was given, for the files that
    /// record the settings.
    std::string designation;
    /// A section of points to blend with in place of the family's (a file read, or a front
    /// end's own section), taken on its unit chord; nullptr for the designation's.
    std::shared_ptr<const FileSection> fileSection;
    /// Whether `designation` names a coordinate file, which the front-end reads into
    /// `fileSection`.
    bool namesFile = false;
  };
  std::optional<BlendWith> blendWith;
  /// The order of a CST fit to make (0 for none), and whether its outline replaces the points.
  int cstOrder = 0;
  bool useFit = false;
  /// Whether the nearest NACA 4- and 5-digit sections are looked for.
  bool fitNaca = false;
  bool any() const { return operations.any() || blendWith || cstOrder > 0 || fitNaca; }
};

struct SectionRequest {
  /// A section read from a coordinate file, the source in place of the family and its digits
  /// (then the family, the digits, the frame and the computational points are not read);
  /// nullptr to build the family's section.
  std::shared_ptr<const FileSection> fileSection;
  /// A file's section repanelled at the stations; otherwise its own points are kept.
  bool repanel = false;
  /// A file's section put on the unit chord with its leading edge at (0, 0); otherwise it
  /// keeps the file's own coordinates.
  bool normalise = false;
  /// The family menu number (1 to 8).
  float family = 1.0f;
  DesignationDigits digits;
  StationChoice stations;
  std::size_t computationalPoints = kDefaultComputationalPointCount;
  bool redistribute = true;
  Frame frame = kDefaultFrame;
  /// The constants of a 5-digit mean line in the textbook frame (the chord frame always solves
  /// them in single precision, as the dialogue does).
  MeanLineConstants meanLineConstants = MeanLineConstants::Published;
  /// The trailing edge, set before the surfaces are built, and where the unit section goes
  /// once it stands in its frame.
  TrailingEdge trailingEdge;
  Placement placement;
  OperationsRequest operations;
  /// The format; nullptr for the default one.
  const FormatRow* format = nullptr;
  FormatOptions options;
  /// Whether the file's text is written; without it the format's fields are still checked, for
  /// a caller that writes the text later or never.
  bool writeText = true;
  /// Whether the format's fields are checked at all: a section that is only drawn (one the
  /// page compares with) has no file whose fields it must fit.
  bool checkFields = true;
};

}  // namespace kestrel
