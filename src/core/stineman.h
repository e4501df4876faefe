#pragma once
// Stineman's interpolation in a table of increasing abscissae with a slope at every node: the
// search for the interval and the formula. The section tables (slopes from parabolas through
// neighbouring points) and the redistribution (spline slopes) both use it.

#include <cstddef>
#include <optional>
#include <span>

namespace kestrel {

/// Where x stands in a table: the first index `lo` of the interval [x(lo), x(lo + 1)] that holds
/// it (the first interval below the table, the last at and above its end, also for a NaN), and
/// the index of a node at exactly x when the bisection met one.
struct TableBracket {
  std::size_t lo = 0;
  std::optional<std::size_t> node;
};

/// Bisects a table of at least two abscissae (from index 0).
TableBracket bracketInTable(std::span<const float> xs, float x);

/// One end of the interval: the node and its slope.
struct StinemanNode {
  float x, y, slope;
};

/// How the tangent offsets and the spread are summed. The section tables add the node's height
/// difference to the tangent term, g = (X - xj) sj + (yj - yL), and take 2X - xlo - xhi; the
/// redistribution subtracts the chord height first, e = (x - xj) sj - y0 + yj, and takes
/// x - xlo - xhi + x. The two orders differ in the last bit about once in five million values,
/// and the files depend on which one is used where.
enum class SummingOrder { Table, Surface };

/// The value at x between the two nodes (x may lie outside them: the same formula
/// extrapolates). The chord gives yL; with the tangent offsets g1, g2 and P = g1 g2: P = 0 gives
/// yL, P > 0 gives P / (g1 + g2) + yL, P < 0 gives spread P / ((g1 - g2)(xhi - xlo)) + yL.
/// Every intermediate is stored as a float.
float stinemanValue(float x, const StinemanNode& lo, const StinemanNode& hi, SummingOrder order);

}  // namespace kestrel
