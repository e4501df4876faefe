#pragma once
// Interpolation in a short table by Stineman's formula, with the slope at each table point
// taken from a parabola through three neighbouring points.

#include <span>

namespace kestrel {

/// The value at `X` of the table of pairs (x[k], y[k]); the abscissae strictly increase and
/// there is at least one pair. Outside [x first, x last] the end intervals extrapolate. One pair
/// gives its y; two pairs give the straight line through them.
float tableInterpolate(std::span<const float> x, std::span<const float> y, float X);

}  // namespace kestrel
