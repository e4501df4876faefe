#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "surfaces/redistribution.h"

namespace kestrel {
namespace {

struct Node {
  float x, y, slope;
};

/// The nodes as the columns a surface table looks at.
struct Table {
  explicit Table(const std::vector<Node>& nodes) {
    for (const Node& node : nodes) {
      x.push_back(node.x);
      y.push_back(node.y);
      slope.push_back(node.slope);
    }
  }
  float at(float station) const { return surfaceInterpolate({x, y, slope}, station); }

  std::vector<float> x, y, slope;
};

TEST(SurfaceInterpolation, ReproducesLowOrderCurvesWithTheirOwnSlopes) {
  // y = x^2 with slopes 2x: both tangent offsets have one sign (the quotient branch).
  const Table parabola({{0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 1.0f}, {1.0f, 1.0f, 2.0f}});
  // y = x^3 with slopes 3x^2 across its inflection: offsets of opposite sign (the other branch).
  const Table cubic({{-1.0f, -1.0f, 3.0f}, {1.0f, 1.0f, 3.0f}});
  // A straight line: both offsets 0, the chord itself; outside the table the end intervals
  // are extended.
  const Table line({{0.0f, 1.0f, 2.0f}, {0.4f, 1.8f, 2.0f}, {1.0f, 3.0f, 2.0f}});
  struct Case {
    const char* name;
    const Table& table;
    float x;
    float y;
  } cases[] = {
      {"parabola at 0.25", parabola, 0.25f, 0.0625f}, {"parabola at 0.1", parabola, 0.1f, 0.01f},
      {"parabola at 0.75", parabola, 0.75f, 0.5625f}, {"cubic at 0.5", cubic, 0.5f, 0.125f},
      {"cubic at -0.5", cubic, -0.5f, -0.125f},       {"line inside", line, 0.7f, 2.4f},
      {"line above the table", line, 1.02f, 3.04f},   {"line below the table", line, -0.01f, 0.98f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.table.at(c.x), c.y, 4e-7f);
  }
}

TEST(SurfaceInterpolation, StationOnATablePointGivesItsYExactly) {
  // Slopes that disagree with the data, so any interpolated value would differ.
  const std::vector<Node> nodes = {{0.0f, 0.0f, 50.0f},
                                   {0.1f, 0.0437f, -3.0f},
                                   {0.3f, 0.0601f, 7.0f},
                                   {0.7f, 0.0305f, 0.0f},
                                   {1.0f, 0.00126f, 9.0f}};
  const Table table(nodes);
  for (const Node& node : nodes) {
    SCOPED_TRACE(node.x);
    EXPECT_EQ(table.at(node.x), node.y);
  }
}

TEST(SurfaceInterpolation, TableLongerThanSixteenBitIndicesCanCount) {
  // 40000 entries: 16-bit search indices would overflow at n + 1.
  const int n = 40000;
  std::vector<Node> nodes;
  for (int j = 1; j <= n; ++j) {
    const float x = static_cast<float>(j) / n;
    nodes.push_back({x, x * x, 2.0f * x});
  }
  const Table table(nodes);
  for (const float x : {0.00012f, 0.5000001f, 0.99991f}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(table.at(x), x * x, 1e-6f);
  }
}

TEST(SurfaceInterpolation, DegenerateTablesGiveFiniteValuesAndNaNEndsTheSearch) {
  EXPECT_EQ(Table({{0.0f, 0.25f, 1.0f}}).at(0.5f), 0.25f);
  EXPECT_EQ(Table({}).at(0.5f), 0.0f);
  // Two entries at one x: no chord; the mean height stands for the interval.
  EXPECT_EQ(Table({{0.5f, 0.0f, 1.0f}, {0.5f, 0.5f, 1.0f}}).at(0.7f), 0.25f);
  EXPECT_TRUE(std::isnan(Table({{0.0f, 1.0f, 2.0f}, {1.0f, 3.0f, 2.0f}}).at(NAN)));
}

}  // namespace
}  // namespace kestrel
