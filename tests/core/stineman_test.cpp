#include "core/stineman.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace kestrel {
namespace {

constexpr std::size_t kNoNode = 99;

TEST(BracketInTable, IntervalAndNodeOfEveryKindOfAbscissa) {
  const std::vector<float> xs = {0.0f, 0.25f, 0.5f, 1.0f};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x;
    std::size_t lo;
    std::size_t node;  // kNoNode: the bisection met none
  } cases[] = {
      // Below the table the first interval serves, above it the last, and so for a NaN.
      {-1.0f, 0, kNoNode}, {2.0f, 2, kNoNode}, {nan, 2, kNoNode},
      // Between nodes: the interval that holds x.
      {0.1f, 0, kNoNode}, {0.3f, 1, kNoNode}, {0.75f, 2, kNoNode}, {0.9999999f, 2, kNoNode},
      // At a node: the interval that starts there, the last one at the end of the table.
      {0.0f, 0, 0}, {-0.0f, 0, 0}, {0.25f, 1, 1}, {0.5f, 2, 2}, {1.0f, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const TableBracket bracket = bracketInTable(xs, c.x);
    EXPECT_EQ(bracket.lo, c.lo);
    EXPECT_EQ(bracket.node.value_or(kNoNode), c.node);
  }
}

TEST(BracketInTable, EveryNodeIsMetAndEveryGapBracketed) {
  for (std::size_t n : {2u, 3u, 7u, 16u}) {
    std::vector<float> xs(n);
    for (std::size_t i = 0; i < n; ++i) xs[i] = static_cast<float>(i * i) / 4.0f;
    for (std::size_t i = 0; i < n; ++i) {
      SCOPED_TRACE(::testing::Message() << n << " nodes, node " << i);
      const TableBracket atNode = bracketInTable(xs, xs[i]);
      EXPECT_EQ(atNode.node, std::optional<std::size_t>(i));
      EXPECT_EQ(atNode.lo, i < n - 1 ? i : n - 2);
      if (i + 1 < n) {
        const TableBracket between = bracketInTable(xs, (xs[i] + xs[i + 1]) / 2.0f);
        EXPECT_EQ(between.lo, i);
        EXPECT_FALSE(between.node.has_value());
      }
    }
  }
}

TEST(StinemanValue, ChordTangentSumAndSpreadBranches) {
  struct Case {
    const char* name;
    StinemanNode lo, hi;
    float x, value;
  } cases[] = {
      // Slopes along the chord: the chord itself, also beyond the nodes.
      {"slopes of the chord", {0, 0, 1}, {1, 1, 1}, 0.3f, 0.3f},
      {"extrapolated chord", {0, 0, 1}, {1, 1, 1}, 2.0f, 2.0f},
      // y = 2x - x^2: the tangent offsets are equal, P > 0, and the parabola is reproduced.
      {"P > 0", {0, 0, 2}, {1, 1, 0}, 0.5f, 0.75f},
      {"at the lower node", {0, 0, 2}, {1, 1, 0}, 0.0f, 0.0f},
      {"at the upper node", {0, 0, 2}, {1, 1, 0}, 1.0f, 1.0f},
      // g1 = 0.25, g2 = -0.75: spread -0.5 times P = -0.1875 over (g1 - g2) = 1.
      {"P < 0", {0, 0, 1}, {1, 0, 1}, 0.25f, 0.09375f},
      {"P < 0 at the middle", {0, 0, 1}, {1, 0, 1}, 0.5f, 0.0f},
      {"a shifted interval", {2, 1, 1}, {4, 1, 1}, 2.5f, 1.1875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stinemanValue(c.x, c.lo, c.hi, SummingOrder::Table), c.value);
    EXPECT_EQ(stinemanValue(c.x, c.lo, c.hi, SummingOrder::Surface), c.value);
  }
}

}  // namespace
}  // namespace kestrel
