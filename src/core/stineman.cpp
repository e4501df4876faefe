#include "core/stineman.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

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

AscendingBracket::AscendingBracket(std::span<const float> xs)
    : xs_(xs), lastX_(-std::numeric_limits<float>::infinity()) {
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if (xs[i - 1] < xs[i]) continue;
    if (std::isnan(xs[i - 1]) || std::isnan(xs[i])) {
      alwaysBisect_ = true;
      return;
    }
    unsure_.push_back({xs[i], xs[i - 1]});
  }
  std::sort(unsure_.begin(), unsure_.end(),
            [](const Unsure& a, const Unsure& b) { return a.low < b.low; });
  std::vector<Unsure> merged;
  for (const Unsure& span : unsure_) {
    if (!merged.empty() && span.low <= merged.back().high) {
      merged.back().high = std::max(merged.back().high, span.high);
    } else {
      merged.push_back(span);
    }
  }
  unsure_ = std::move(merged);
}

TableBracket AscendingBracket::find(float x) {
  if (alwaysBisect_ || !(x >= lastX_) || !(x >= xs_[at_])) return bracketInTable(xs_, x);
  lastX_ = x;
  while (nextUnsure_ < unsure_.size() && unsure_[nextUnsure_].high < x) ++nextUnsure_;
  if (nextUnsure_ < unsure_.size() && unsure_[nextUnsure_].low <= x) return bracketInTable(xs_, x);
  // The only interval of the table with xs[lo] <= x < xs[lo + 1] lies at or after the one of a
  // smaller x: walk on to it.
  const std::size_t n = xs_.size();
  while (at_ + 1 < n && xs_[at_ + 1] <= x) ++at_;
  const std::size_t lo = at_ + 1 == n ? n - 2 : at_;
  if (xs_[at_] == x) return {lo, at_};
  return {lo, std::nullopt};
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
