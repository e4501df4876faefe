#pragma once
// Sections and wings into CAD files. A section is written as the closed B-spline curve through
// its points (the trailing edge a corner where the surfaces meet, or a line across it) and the
// planar face it bounds, in the x-y plane. A wing is the solid lofted through sections placed
// along the span: a section's x stays x, its y becomes z, and the span runs along y; the root
// and tip sections close it. The file is written by OpenCASCADE under the name given.

#include <cstddef>
#include <string>
#include <vector>

#include "cad/cad_formats.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// The STL's default largest distance of a triangle from the surface, as a fraction of the
/// smallest chord: a tenth of a millimetre at a 100 mm chord.
inline constexpr double kDefaultStlTolerance = 0.001;

enum class LoftKind {
  Ruled,   ///< straight lines between consecutive sections
  Smooth,  ///< one surface smooth through every section
};

/// A section standing at its span position, its surfaces placed (chord, twist, offsets).
struct SpanSection {
  Surfaces surfaces;
  float span = 0.0f;
  /// The section's chord, which the STL's tolerance is a fraction of.
  float chord = 1.0f;
  /// The section as messages name it ("the station of line 3").
  std::string label;
};

struct CadOptions {
  /// The length unit named in the file: "mm", "cm", "m", "in"; "" for millimetres.
  std::string units;
  LoftKind loft = LoftKind::Ruled;
  /// The STL's tolerance as a fraction of the smallest chord.
  double stlTolerance = kDefaultStlTolerance;
};

/// Writes one placed section's curve and face into the file `path`; "" or why not.
std::string writeSectionCad(const Surfaces& section, CadFormat format, const CadOptions& options,
                            const std::string& path);

/// Writes the solid lofted through the sections, in span order, into the file `path`; "" or
/// why not, naming the section that could not be made.
std::string writeWingCad(const std::vector<SpanSection>& sections, CadFormat format,
                         const CadOptions& options, const std::string& path);

}  // namespace kestrel
