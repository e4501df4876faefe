#include "series6/table_interpolate.h"

#include <cassert>
#include <cstddef>

namespace kestrel {
namespace {

/// The table with indices counted from 1, as the formulas below count them.
struct Table {
  std::span<const float> xs, ys;
  std::size_t n() const { return xs.size(); }
  float x(std::size_t k) const { return xs[k - 1]; }
  float y(std::size_t k) const { return ys[k - 1]; }
};

float toFloat(double value) { return static_cast<float>(value); }

/// First index lo of the interval [x_lo, x_lo+1] that holds X (1 below the table, n - 1 at or
/// above its end); `matched` when the bisection met X exactly at x_lo.
std::size_t searchInterval(const Table& t, float X, bool& matched) {
  std::size_t lo = 1, hi = t.n();
  matched = false;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (t.x(mid) > X) {
      hi = mid;
    } else {
      lo = mid;
    }
    if (t.x(lo) == X) {
      matched = true;
      return lo;
    }
  }
  return lo;
}

/// First of the three points whose parabola gives the slope at node k: centred on k where it
/// can be, else the last three points near the end, else the first three.
std::size_t parabolaStart(std::size_t k, std::size_t n) {
  if (1 < k && k + 1 < n) return k - 1;
  if (k + 2 > n) return n - 2;
  return 1;
}

/// Slope at x_k of the parabola through the points L, L+1, L+2:
///   d1 = x_L - x_L+1, d2 = x_L+2 - x_L+1, e1 = y_L - y_L+1, e2 = y_L+2 - y_L+1,
///   A = (e1 d2 / d1 - e2 d1 / d2) / (d2 - d1), B = (e1 / d1 - e2 / d2) / (d1 - d2),
///   slope = A - 2 B x_L+1 + 2 B x_k.
float nodeSlope(const Table& t, std::size_t k) {
  const std::size_t L = parabolaStart(k, t.n());
  const float d1 = toFloat(double(t.x(L)) - t.x(L + 1));
  const float d2 = toFloat(double(t.x(L + 2)) - t.x(L + 1));
  const float e1 = toFloat(double(t.y(L)) - t.y(L + 1));
  const float e2 = toFloat(double(t.y(L + 2)) - t.y(L + 1));
  const float A = toFloat((double(e1) * d2 / d1 - double(e2) * d1 / d2) / (double(d2) - d1));
  const float B = toFloat((double(e1) / d1 - double(e2) / d2) / (double(d1) - d2));
  return toFloat(double(A) - 2.0 * B * t.x(L + 1) + 2.0 * B * t.x(k));
}

}  // namespace

float tableInterpolate(std::span<const float> xs, std::span<const float> ys, float X) {
  assert(!xs.empty() && xs.size() == ys.size());
  const Table t{xs, ys};
  if (t.n() == 1) return t.y(1);

  bool matched = false;
  const std::size_t lo = searchInterval(t, X, matched);
  if (matched) return t.y(lo);
  const std::size_t hi = lo + 1;

  // The chord through the interval: s = (y_hi - y_lo) / (x_hi - x_lo), yL = (X - x_lo) s + y_lo.
  const float s = toFloat((double(t.y(hi)) - t.y(lo)) / (double(t.x(hi)) - t.x(lo)));
  const float yL = toFloat((double(X) - t.x(lo)) * s + t.y(lo));
  // Two pairs leave no third point for a parabola: the chord is the answer.
  if (t.n() == 2) return yL;

  // Deviations of the two node tangents from the chord at X:
  //   g1 = (X - x_lo) slope_lo + (y_lo - yL), g2 = (X - x_hi) slope_hi + (y_hi - yL).
  const float slopeLo = nodeSlope(t, lo);
  const float slopeHi = nodeSlope(t, hi);
  const float g1 = toFloat((double(X) - t.x(lo)) * slopeLo + (double(t.y(lo)) - yL));
  const float g2 = toFloat((double(X) - t.x(hi)) * slopeHi + (double(t.y(hi)) - yL));

  // Stineman: P = g1 g2; P = 0 gives the chord, P > 0 gives P / (g1 + g2) + yL, and P < 0
  // gives (2X - x_lo - x_hi) P / ((g1 - g2)(x_hi - x_lo)) + yL.
  const float P = toFloat(double(g1) * g2);
  if (P == 0.0f) return yL;
  if (P > 0.0f) return toFloat(double(P) / (double(g1) + g2) + yL);
  const double spread = 2.0 * X - t.x(lo) - t.x(hi);
  return toFloat(spread * P / ((double(g1) - g2) * (double(t.x(hi)) - t.x(lo))) + yL);
}

}  // namespace kestrel
