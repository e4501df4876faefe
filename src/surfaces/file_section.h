#pragma once
// A section read from a coordinate file: its points checked, its chord frame found (the
// leading edge on the spline through the points, the point of the outline farthest from the
// middle of the trailing edge), and its surfaces either as the file gives them or repanelled
// at new stations along that spline.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "sections/coordinate_text.h"
#include "sections/trailing_edge.h"
#include "surfaces/redistribution.h"
#include "surfaces/spline.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// Where the unit chord of a file's section stands in the file's own coordinates:
///   (x, y) = leading edge + chord (cos a, sin a; -sin a, cos a)^T (x/c, y/c)
/// so the trailing edge's middle is (1, 0) and the leading edge (0, 0) in the unit frame.
struct FileChordFrame {
  double leadingEdgeX = 0.0, leadingEdgeY = 0.0;
  double chord = 1.0;
  /// The angle of the chord line from the leading edge to the trailing edge, radians.
  double angle = 0.0;
};

/// A file's section, checked: the outline in the Selig order in the file's own coordinates
/// (a leading-edge point given twice kept once, a trailing-edge point given once closed on
/// both surfaces), the line of each point, the outline point the surfaces are split at and
/// the chord frame.
struct FileSection {
  std::string name;
  CoordinateLayout layout = CoordinateLayout::Selig;
  Outline outline;
  std::vector<std::size_t> lines;
  std::size_t leadingEdge = 0;
  /// Whether the file gives that point as its leading edge (the nose of the layout's surfaces,
  /// a point given twice or one at the origin), rather than it being the farthest point only.
  bool givesLeadingEdge = false;
  FileChordFrame frame;
};

/// The outline point the surfaces of a file's section are split at: the nose the layout
/// gives (`nose`, or kNoNose), else, beside the point farthest from the trailing edge's
/// middle, a point given twice or one at the origin of the file's coordinates (its own
/// leading edge), else that farthest point itself.
std::size_t splitPointOf(const Outline& outline, std::size_t nose);

/// The file's own leading-edge point of splitPointOf, or kNoNose where it gives none.
std::size_t givenLeadingEdgeOf(const Outline& outline, std::size_t nose);

struct FileSectionReading {
  /// "" when the points make a section, otherwise why not, naming the line.
  std::string error;
  FileSection section;
};

/// Checks the points and finds their chord frame. Refused: surfaces that cross, a point
/// repeated (other than the leading edge twice and the trailing edge on both surfaces), an
/// outline that doubles back, a trailing edge no longer than the rest of the section.
FileSectionReading prepareFileSection(CoordinatePoints points);

/// The chord frame of an outline in the Selig order, its leading edge found on the spline
/// through the points near the outline point farthest from the trailing edge's middle, or the
/// file's own leading-edge point `given` (kNoNose for none) where the spline's place lies no
/// farther than it by more than the points can tell apart.
FileChordFrame chordFrameOf(const Outline& outline,
                            std::size_t given = CoordinatePoints::kNoNose);

/// The outline in the unit chord frame, and back in the file's frame.
Outline toUnitFrame(const Outline& outline, const FileChordFrame& frame);
Surfaces toFileFrame(Surfaces surfaces, const FileChordFrame& frame);

/// What is asked of a file's section: its frame, its trailing edge and its stations.
struct FileSectionRequest {
  /// The unit chord with the leading edge at (0, 0); otherwise the file's own coordinates.
  bool normalise = false;
  TrailingEdge trailingEdge;
  /// The stations to repanel the section at; empty to keep the file's points.
  std::span<const float> stations;
};

/// The surfaces of the section, each from the leading edge to the trailing edge: the file's
/// points (the surfaces may then hold different counts) or, with stations, the read section's
/// own spline through them read at the stations (surfaces/outline_spline.h); the trailing edge
/// changed as asked in the unit frame.
Surfaces fileSectionSurfaces(const FileSection& section, const FileSectionRequest& request,
                             RedistributionProgress& progress);

}  // namespace kestrel
