#pragma once
// The command line's CAD files: one section's curve and face (-f step, -f iges), and a wing
// lofted through the sections of a station table (--wing FILE), each section made by the
// engine with the run's other options (points, spacing, frame, trailing edge).

#include <string>

#include "catalogue/formats.h"
#include "cli/arguments.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// The format the engine is asked for when a CAD file is written: one that limits no value,
/// since the section's text is not written in it.
const FormatRow& cadSectionFormat();

/// The text of the line's CAD file of one placed section, bound for `destination` ("-" for
/// standard output); "" or why it cannot be made.
std::string cadSectionText(const CommandLine& line, const Surfaces& section,
                           const std::string& destination, std::string& text);

struct WingOutcome {
  /// "" when the file was written, otherwise why not...
  std::string error;
  /// ...and whether that is a fault of the arguments or the table (nothing was written).
  bool usageError = false;
  /// The line that reports the file written.
  std::string report;
};

/// Reads the line's station table, makes each station's section, lofts the wing and writes it.
WingOutcome runWing(const CommandLine& line);

}  // namespace kestrel
