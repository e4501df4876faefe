#pragma once
// A request for one section: its family and digits, stations, frame, trailing edge, placement,
// format and the format's options. The request builder (catalogue/options.h) makes it from a
// front-end's settings; the engine (engine/engine.h) computes it.

#include <cstddef>
#include <vector>

#include "catalogue/defaults.h"
#include "catalogue/formats.h"
#include "sections/designation_digits.h"
#include "sections/trailing_edge.h"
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

struct SectionRequest {
  /// The family menu number (1 to 8).
  float family = 1.0f;
  DesignationDigits digits;
  StationChoice stations;
  std::size_t computationalPoints = kDefaultComputationalPointCount;
  bool redistribute = true;
  Frame frame = kDefaultFrame;
  /// The trailing edge, set before the surfaces are built, and where the unit section goes
  /// once it stands in its frame.
  TrailingEdge trailingEdge;
  Placement placement;
  /// The format; nullptr for the default one.
  const FormatRow* format = nullptr;
  FormatOptions options;
  /// Whether the file's text is written; without it the format's fields are still checked, for
  /// a caller that writes the text later or never.
  bool writeText = true;
};

}  // namespace kestrel
