#pragma once
// Point redistribution: the section outline refitted with the chord-length spline, sampled
// densely, turned onto the unit chord, split at the leading edge and interpolated at the
// stations the user asked for.

#include <cstddef>
#include <span>

#include "surfaces/rotation.h"
#include "surfaces/spline.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// What the redistribution reports while it runs; a front-end shows it or not.
class RedistributionProgress {
 public:
  virtual ~RedistributionProgress() = default;
  virtual void started() {}
  /// The first fit, with this many parameter steps per segment.
  virtual void fittingOutline(float /*subdivisions*/) {}
  virtual void samplingOutline() {}
  virtual void sampled(float /*densePointCount*/) {}
  virtual void computingDerivatives() {}
  /// The rotation onto the chord, through this angle.
  virtual void rotating(float /*angleDegrees*/) {}
  /// The outline split at the leading edge into halves of these point counts.
  virtual void splitting(float /*upperCount*/, float /*lowerCount*/) {}
  virtual void finished() {}
};

/// The surfaces at the requested stations and the angle the outline was turned through.
struct Redistributed {
  Surfaces surfaces;
  float chordAngle = 0.0f;  ///< radians
  /// The whole turn onto the unit chord, of which the angle is part.
  ChordTransform transform;
};

/// Joins the surfaces from the upper trailing edge round the leading edge (the first lower
/// point) to the lower trailing edge, dropping a point that repeats the one before it.
Outline buildOutline(const Surfaces& surfaces);

/// Parameter steps per segment of the first fit: 300 / M to the nearest whole number, halves
/// up, and at least 1 (one step per segment for outlines above 600 points).
float subdivisionsFor(float outlineCount);

/// Samples the fitted outline at `subdivisions` steps per segment (without the trailing-edge
/// end point, which the caller adds when it is missing).
Outline sampleOutline(const Outline& outline, const SplineFit& fit, float subdivisions);

/// Index of the first point with the smallest x.
std::size_t findLeadingEdge(const Outline& outline);

/// One half of the outline as a table from the leading edge on: x increasing, with the spline
/// slopes as node slopes.
struct SurfaceTable {
  std::span<const float> x, y, slope;
};

/// Stineman interpolation at x in the table; outside it the end interval is extended.
float surfaceInterpolate(const SurfaceTable& table, float x);

/// Replaces the surfaces by one point per station on each surface, reporting its progress. The
/// surfaces are let go as soon as the outline is built from them.
Redistributed redistributePoints(Surfaces surfaces, std::span<const float> stations,
                                 RedistributionProgress& progress);

/// The same refit of an outline already joined, as a file's section gives one.
Redistributed redistributeOutline(Outline outline, std::span<const float> stations,
                                  RedistributionProgress& progress);

}  // namespace kestrel
