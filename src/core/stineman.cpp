#include "core/stineman.h"

#include <cassert>

#include "core/numbers.h"

namespace kestrel {

TableBracket bracketInTable(std::span<const float> xs, float x) {
  assert(xs.size() >= 2);
  // Bisection over the virtual indices 0 .. n + 1 (table entries 1 .. n), so that x below the
  // table ends at 0 and above it at n; a probed node at exactly x ends the search.
  std::size_t lo = 0, hi = xs.size() + 1;
  while (hi - lo != 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    const float node = xs[mid - 1];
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

float stinemanValue(float x, const StinemanNode& lo, const StinemanNode& hi, SummingOrder order) {
  const double xd = x, xl = lo.x, xu = hi.x, yl = lo.y, yu = hi.y;
  // The chord: s = (yhi - ylo) / (xhi - xlo), yL = (x - xlo) s + ylo.
  const float s = toFloat((yu - yl) / (xu - xl));
  const float yL = toFloat((xd - xl) * s + yl);
  float g1 = 0.0f, g2 = 0.0f;
  double spread = 0.0;
  if (order == SummingOrder::Table) {
    g1 = toFloat((xd - xl) * lo.slope + (yl - yL));
    g2 = toFloat((xd - xu) * hi.slope + (yu - yL));
    spread = 2.0 * xd - xl - xu;
  } else {
    g1 = toFloat((xd - xl) * lo.slope - yL + yl);
    g2 = toFloat((xd - xu) * hi.slope - yL + yu);
    spread = xd - xl - xu + xd;
  }
  const double g1d = g1, g2d = g2;
  const float P = toFloat(g1d * g2d);
  if (P == 0.0f) return yL;
  if (P > 0.0f) return toFloat(P / (g1d + g2d) + yL);
  return toFloat(spread * P / ((g1d - g2d) * (xu - xl)) + yL);
}

}  // namespace kestrel
