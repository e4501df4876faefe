#pragma once
// The chord-length parametric cubic spline through an outline: tangents from a tridiagonal
// system with relaxed ends, the cubic of one segment, and the slope dy/dx.

#include <cmath>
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
/// (the diagonal and super-diagonal are left eliminated, the sub-diagonal as it was).
void solveTridiagonal(TridiagonalSystem& system);

/// The cubic of one segment in each coordinate: P(t) = B2 t + B1 + B3 t^2 + t^3 B4.
struct SegmentCubic {
  float b1[2], b2[2], b3[2], b4[2];  ///< [0] for x, [1] for y
};

/// The cubic of segment k (from point k to point k + 1).
inline SegmentCubic segmentCoefficients(const Outline& outline, const SplineFit& fit,
                                        std::size_t k);

/// The point of a segment at parameter t (0 to the segment's length).
struct OutlinePoint {
  float x, y;
};
inline OutlinePoint evaluateSegment(const SegmentCubic& cubic, float t);

/// The slope dy/dx at point k from its tangent.
inline float splineSlope(const SplineFit& fit, std::size_t k);

// The cubics and slopes are defined here, so that the sampling's loop over a million segments
// has them in line.

inline SegmentCubic segmentCoefficients(const Outline& outline, const SplineFit& fit,
                                        std::size_t k) {
  // With h = hk and dP = Pk+1 - Pk:
  //   B1 = Pk, B2 = Dk, B3 = (3 / h^2) dP - (1 / h) (2 Dk + Dk+1),
  //   B4 = (-2 / h^3) dP + (1 / h^2) (Dk+1 + Dk).
  const double h = fit.segmentLengths[k];
  // h^2 of a float is exact in a double, so h^2 h is the correctly rounded cube.
  const double h2 = h * h, h3 = h2 * h;
  const std::vector<float>* coordinates[2] = {&outline.x, &outline.y};
  const WorkArray* tangents[2] = {&fit.tangentX, &fit.tangentY};
  SegmentCubic cubic{};
  for (std::size_t c = 0; c < 2; ++c) {
    const double pk = (*coordinates[c])[k];
    const double dP = (*coordinates[c])[k + 1] - pk;
    const double dk = (*tangents[c])[k];
    const double dNext = (*tangents[c])[k + 1];
    cubic.b1[c] = static_cast<float>(pk);
    cubic.b2[c] = static_cast<float>(dk);
    cubic.b3[c] = static_cast<float>(3.0 / h2 * dP - 1.0 / h * (2.0 * dk + dNext));
    cubic.b4[c] = static_cast<float>(-2.0 / h3 * dP + 1.0 / h2 * (dNext + dk));
  }
  return cubic;
}

inline OutlinePoint evaluateSegment(const SegmentCubic& cubic, float t) {
  // P(t) = B2 t + B1 + B3 t t + t^3 B4, summed in that order.
  const double td = t;
  const double t3 = td * td * td;
  float point[2];
  for (std::size_t c = 0; c < 2; ++c) {
    const double b1 = cubic.b1[c], b2 = cubic.b2[c], b3 = cubic.b3[c], b4 = cubic.b4[c];
    point[c] = static_cast<float>(b2 * td + b1 + b3 * td * td + t3 * b4);
  }
  return {point[0], point[1]};
}

inline float splineSlope(const SplineFit& fit, std::size_t k) {
  // dy/dx = (dy/dt) / (dx/dt); a vertical tangent gets a finite stand-in with the sign of dy/dt.
  const double dxdt = fit.tangentX[k];
  const double dydt = fit.tangentY[k];
  if (dxdt == 0.0) return std::copysign(kVerticalSlope, static_cast<float>(dydt));
  return static_cast<float>(dydt / dxdt);
}

}  // namespace kestrel
