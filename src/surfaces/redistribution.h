#pragma once
// Point redistribution: the section outline refitted with the chord-length spline, sampled
// densely, normalised onto the unit chord, split at the leading edge and interpolated at the
// stations the user asked for.

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Count and search index type of the surface table. Wider than 16 bits: with raised limits a
/// half can hold far more than 32767 dense points.
using SurfaceIndex = std::int64_t;

/// Joins the surfaces into `contourPoints` 1..contourCount, from the upper trailing edge around
/// the leading edge (the first lower point) to the lower trailing edge, dropping a point that
/// repeats the one before it.
void buildOutline(Workspace& workspace);

/// Parameter steps per segment of the first fit: 300 / M to the nearest whole number, halves
/// up, and at least 1 (one step per segment for outlines above 600 points).
float subdivisionsFor(float outlineCount);

/// Samples the fitted outline at `subdivisions` steps per segment into `densePoints`
/// 1..denseCount (without the trailing-edge end point, which the caller adds when it is missing).
void sampleOutline(Workspace& workspace);

/// Index of the first dense point with the smallest x.
std::size_t findLeadingEdge(const Workspace& workspace);

/// Stineman interpolation at x in `surfaceX`, `surfaceY`, `surfaceSlope` 1..surfaceCount, the
/// spline slopes serving as node slopes; outside the table the end interval is extended.
float surfaceInterpolate(Workspace& workspace, SurfaceIndex surfaceCount, float x);

/// Replaces the surfaces of `computationalPoints` points by `pointCount` points per surface at
/// the `inputStations`, showing its progress on the console.
void redistributePoints(Workspace& workspace, Console& console);

}  // namespace kestrel
