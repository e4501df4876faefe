#pragma once
// The engine call: a complete request in, the finished section and the file's text out. Every
// front-end that has all its answers at once uses it; it asks nothing and shows nothing.

#include <cstddef>
#include <string>
#include <vector>

#include "sections/designation_digits.h"
#include "writers/finished_section.h"

namespace kestrel {

struct FormatRow;

/// How the points are laid out.
enum class Frame {
  Chord,  ///< refitted and turned onto the chord through the foremost point (the dialogue's)
  Naca,   ///< the textbook construction at the given stations, no refit and no rotation
};

/// The output stations: a distribution (spacing 1 to 4 of the menu) of `count` points, or the
/// `given` values when there are any.
struct StationChoice {
  float spacing = 4.0f;
  std::size_t count = 100;
  std::vector<float> given;
};

struct SectionRequest {
  /// The family menu number (1 to 8).
  float family = 1.0f;
  DesignationDigits digits;
  StationChoice stations;
  /// Full-cosine stations at which cambered analytic sections are computed before the refit.
  std::size_t computationalPoints = 100;
  bool redistribute = true;
  Frame frame = Frame::Chord;
  /// The format; nullptr for LED.
  const FormatRow* format = nullptr;
  FormatOptions options;
};

struct EngineResult {
  /// "" on success, otherwise what went wrong (nothing else is then set).
  std::string error;
  FinishedSection section;
  std::string fileText;
  /// The section's points stand at its table's stations, not at the requested ones (the
  /// textbook frame of a tabulated family).
  bool atTableStations = false;
  /// The error is that there was not enough memory: no fault of the request.
  bool outOfMemory = false;
};

/// Computes the section of the request and writes it in the request's format.
EngineResult runEngine(const SectionRequest& request);

}  // namespace kestrel
