#include "core/stineman.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "core/numbers.h"

namespace kestrel {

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

}  // namespace kestrel
