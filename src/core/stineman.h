#pragma once
// Stineman's interpolation in a table of increasing abscissae with a slope at every node: the
// search for the interval and the formula. The section tables (slopes from parabolas through
// neighbouring points) and the redistribution (spline slopes) both use it.

#include <cassert>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "core/numbers.h"

namespace kestrel {

/// Where x stands in a table: the first index `lo` of the interval [x(lo), x(lo + 1)] that holds
/// it (the first interval below the table, the last at and above its end, also for a NaN), and
/// the index of a node at exactly x when the bisection met one.
struct TableBracket {
  std::size_t lo = 0;
  std::optional<std::size_t> node;
};

/// Bisects a table of at least two abscissae (from index 0), in floats or in doubles.
template <typename Real>
TableBracket bracketInTable(std::span<const std::type_identity_t<Real>> xs, Real x);

/// The same bracket for a run of increasing x values, found by walking on from where the last
/// one stood, which costs a step or two where bisection takes twenty.
///
/// Where the abscissae strictly increase, the interval with x(lo) <= x < x(lo + 1) and a node
/// at exactly x are unique, so the walk finds what bisection finds. Where they do not (a dense
/// outline's points can fall back by a rounding near the trailing edge), a level x within the
/// span of a step back or aside may be met more than once, and only bisection says which; every
/// such x, a NaN, and an x below the one before are bisected.
class AscendingBracket {
 public:
  explicit AscendingBracket(std::span<const float> xs);
  TableBracket find(float x);

 private:
  /// The values from `low` to `high` that a pair of neighbours not strictly increasing spans.
  struct Unsure {
    float low, high;
  };

  std::span<const float> xs_;
  /// Every unsure span, in increasing order and apart from one another; and the first one that
  /// does not end below the last x.
  std::vector<Unsure> unsure_;
  std::size_t nextUnsure_ = 0;
  bool alwaysBisect_ = false;
  float lastX_;
  /// The lower node of the interval of the last x the walk found, or 0.
  std::size_t at_ = 0;
};

/// One end of the interval: the node and its slope.
template <typename Real>
struct BasicStinemanNode {
  Real x, y, slope;
};
using StinemanNode = BasicStinemanNode<float>;

/// How the tangent offsets and the spread are summed. The section tables add the node's height
/// difference to the tangent term, g = (X - xj) sj + (yj - yL), and take 2X - xlo - xhi; the
/// redistribution subtracts the chord height first, e = (x - xj) sj - y0 + yj, and takes
/// x - xlo - xhi + x. The two orders differ in the last bit about once in five million values,
/// and the files depend on which one is used where.
enum class SummingOrder { Table, Surface };

/// The value at x between the two nodes (x may lie outside them: the same formula
/// extrapolates). The chord gives yL; with the tangent offsets g1, g2 and P = g1 g2: P = 0 gives
/// yL, P > 0 gives P / (g1 + g2) + yL, P < 0 gives spread P / ((g1 - g2)(xhi - xlo)) + yL.
/// Every intermediate is stored in the number type of x (a float for the chord frame's files).
template <typename Real>
Real stinemanValue(Real x, const BasicStinemanNode<Real>& lo, const BasicStinemanNode<Real>& hi,
                   SummingOrder order);

// Both are called for every station of every table, so they are defined here, where the
// callers can take them in.

template <typename Real>
TableBracket bracketInTable(std::span<const std::type_identity_t<Real>> xs, Real x) {
  assert(xs.size() >= 2);
  // Bisection over the virtual indices 0 .. n + 1 (table entries 1 .. n), so that x below the
  // table ends at 0 and above it at n; a probed node at exactly x ends the search.
  std::size_t lo = 0, hi = xs.size() + 1;
  while (hi - lo != 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const Real node = xs[mid - 1];
    if (x < node) {
      hi = mid;
    } else if (x == node) {
      return {mid == xs.size() ? mid - 2 : mid - 1, mid - 1};
    } else {
      lo = mid;  // also for a NaN, so the search always ends
    }
  }
  // Below the table the first interval serves, above it the last.
  if (hi < 2) hi = 2;
  if (hi > xs.size()) hi = xs.size();
  return {hi - 2, std::nullopt};
}

template <typename Real>
Real stinemanValue(Real x, const BasicStinemanNode<Real>& lo, const BasicStinemanNode<Real>& hi,
                   SummingOrder order) {
  const double xd = x, xl = lo.x, xu = hi.x, yl = lo.y, yu = hi.y;
  // The chord: s = (yhi - ylo) / (xhi - xlo), yL = (x - xlo) s + ylo.
  const Real s = static_cast<Real>((yu - yl) / (xu - xl));
  const Real yL = static_cast<Real>((xd - xl) * s + yl);
  Real g1 = Real{0}, g2 = Real{0};
  double spread = 0.0;
  if (order == SummingOrder::Table) {
    g1 = static_cast<Real>((xd - xl) * lo.slope + (yl - yL));
    g2 = static_cast<Real>((xd - xu) * hi.slope + (yu - yL));
    spread = 2.0 * xd - xl - xu;
  } else {
    g1 = static_cast<Real>((xd - xl) * lo.slope - yL + yl);
    g2 = static_cast<Real>((xd - xu) * hi.slope - yL + yu);
    spread = xd - xl - xu + xd;
  }
  const double g1d = g1, g2d = g2;
  const Real P = static_cast<Real>(g1d * g2d);
  if (P == Real{0}) return yL;
  if (P > Real{0}) return static_cast<Real>(P / (g1d + g2d) + yL);
  return static_cast<Real>(spread * P / ((g1d - g2d) * (xu - xl)) + yL);
}

}  // namespace kestrel
