#pragma once
// The chord-length parametric cubic spline through the outline in `contourPoints`: tangents
// from a tridiagonal system with relaxed ends, the cubic of one segment, and the slope dy/dx.

#include <cstddef>

#include "driver/workspace.h"

namespace kestrel {

/// Slope given to a point whose tangent is exactly vertical (dx/dt = 0): far steeper than any
/// fitted slope (about 1e8 where dx/dt is a rounding residue at a rounded leading edge), yet
/// small enough that the interpolation's products of offsets stay finite in single precision.
constexpr float kVerticalSlope = 1.0e12f;

/// Makes every spline work array hold indices 0..highestIndex, keeping what they hold.
void ensureSplineCapacity(Workspace& workspace, std::size_t highestIndex);

/// Makes `densePoints` hold indices 0..highestIndex, keeping what it holds.
void ensureDenseCapacity(Workspace& workspace, std::size_t highestIndex);

/// Fits `contourPoints` 1..contourCount: fills `segmentLengths` and `contourTangents`.
void fitSpline(Workspace& workspace);

/// Fills `segmentCoefficients` with B1..B4 of segment k (from point k to point k + 1).
void computeSegmentCoefficients(Workspace& workspace, std::size_t k);

/// Evaluates the current segment at parameter t into `splinePoint`.
void evaluateSegment(Workspace& workspace, float t);

/// The slope dy/dx at point k from its tangent.
float splineSlope(const Workspace& workspace, std::size_t k);

}  // namespace kestrel
