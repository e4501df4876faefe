#pragma once
// The chord-length parametric cubic spline through an outline: tangents from a tridiagonal
// system with relaxed ends, the cubic of one segment, and the slope dy/dx.

#include <cstddef>
#include <vector>

#include "core/work_array.h"

namespace kestrel {

/// Slope given to a point whose tangent is exactly vertical (dx/dt = 0): far steeper than any
/// fitted slope (about 1e8 where dx/dt is a rounding residue at a rounded leading edge), yet
/// small enough that the interpolation's products of offsets stay finite in single precision.
constexpr float kVerticalSlope = 1.0e12f;

/// A closed run of points, from the upper trailing edge round the leading edge to the lower
/// trailing edge.
struct Outline {
  std::vector<float> x, y;
  std::size_t size() const { return x.size(); }
};

/// The fitted spline: the chord length of each segment (point k to k + 1) and the tangent
/// (dx/dt, dy/dt) at each point.
struct SplineFit {
  WorkArray segmentLengths;
  WorkArray tangentX, tangentY;
};

/// Fits an outline of at least two points: assembles the tangents' system and solves it.
SplineFit fitSpline(const Outline& outline);

/// A tridiagonal system with two right-hand sides (x and y): row i reads
/// sub[i] D[i-1] + diagonal[i] D[i] + super[i] D[i+1] = sides[c][i].
struct TridiagonalSystem {
  WorkArray sub, diagonal, super;
  WorkArray sides[2];
};

/// The tangents' system of an outline of at least two points, with `segmentLengths` its chord
/// lengths: relaxed ends (zero second derivative) and a continuous second derivative between.
TridiagonalSystem assembleTangentSystem(const Outline& outline, const WorkArray& segmentLengths);

/// Solves the system in place by elimination without pivoting: each side becomes the solution
/// (the other columns are left eliminated).
void solveTridiagonal(TridiagonalSystem& system);

/// The cubic of one segment in each coordinate: P(t) = B2 t + B1 + B3 t^2 + t^3 B4.
struct SegmentCubic {
  float b1[2], b2[2], b3[2], b4[2];  ///< [0] for x, [1] for y
};

/// The cubic of segment k (from point k to point k + 1).
SegmentCubic segmentCoefficients(const Outline& outline, const SplineFit& fit, std::size_t k);

/// The point of a segment at parameter t (0 to the segment's length).
struct OutlinePoint {
  float x, y;
};
OutlinePoint evaluateSegment(const SegmentCubic& cubic, float t);

/// The slope dy/dx at point k from its tangent.
float splineSlope(const SplineFit& fit, std::size_t k);

}  // namespace kestrel
