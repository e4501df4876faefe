#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "surfaces/redistribution.h"

namespace kestrel {
namespace {

struct Node {
  float x, y, slope;
};

/// A workspace whose surface table holds `nodes` from entry 1 on.
Workspace tableOf(const std::vector<Node>& nodes) {
  Workspace w;
  allocateWorkspace(w);
  w.surfaceX.assign(nodes.size() + 1, 0.0f);
  w.surfaceY.assign(nodes.size() + 1, 0.0f);
  w.surfaceSlope.assign(nodes.size() + 1, 0.0f);
  for (std::size_t j = 1; j <= nodes.size(); ++j) {
    w.surfaceX[j] = nodes[j - 1].x;
    w.surfaceY[j] = nodes[j - 1].y;
    w.surfaceSlope[j] = nodes[j - 1].slope;
  }
  return w;
}

SurfaceIndex countOf(const std::vector<Node>& nodes) {
  return static_cast<SurfaceIndex>(nodes.size());
}

TEST(SurfaceInterpolation, ReproducesLowOrderCurvesWithTheirOwnSlopes) {
  // y = x^2 with slopes 2x: both tangent offsets have one sign (the quotient branch).
  const std::vector<Node> parabola = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.25f, 1.0f}, {1.0f, 1.0f, 2.0f}};
  // y = x^3 with slopes 3x^2 across its inflection: offsets of opposite sign (the other branch).
  const std::vector<Node> cubic = {{-1.0f, -1.0f, 3.0f}, {1.0f, 1.0f, 3.0f}};
  // A straight line: both offsets 0, the chord itself; outside the table the end intervals
  // are extended.
  const std::vector<Node> line = {{0.0f, 1.0f, 2.0f}, {0.4f, 1.8f, 2.0f}, {1.0f, 3.0f, 2.0f}};
  struct Case {
    const char* name;
    const std::vector<Node>& nodes;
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
    Workspace w = tableOf(c.nodes);
    EXPECT_NEAR(surfaceInterpolate(w, countOf(c.nodes), c.x), c.y, 4e-7f);
  }
}

TEST(SurfaceInterpolation, StationOnATablePointGivesItsYExactly) {
  // Slopes that disagree with the data, so any interpolated value would differ.
  const std::vector<Node> nodes = {{0.0f, 0.0f, 50.0f},
                                   {0.1f, 0.0437f, -3.0f},
                                   {0.3f, 0.0601f, 7.0f},
                                   {0.7f, 0.0305f, 0.0f},
                                   {1.0f, 0.00126f, 9.0f}};
  Workspace w = tableOf(nodes);
  for (const Node& node : nodes) {
    SCOPED_TRACE(node.x);
    EXPECT_EQ(surfaceInterpolate(w, countOf(nodes), node.x), node.y);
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
  Workspace w = tableOf(nodes);
  for (const float x : {0.00012f, 0.5000001f, 0.99991f}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(surfaceInterpolate(w, n, x), x * x, 1e-6f);
  }
}

TEST(SurfaceInterpolation, DegenerateTablesGiveFiniteValuesAndNaNEndsTheSearch) {
  Workspace one = tableOf({{0.0f, 0.25f, 1.0f}});
  EXPECT_EQ(surfaceInterpolate(one, 1, 0.5f), 0.25f);
  // Two entries at one x: no chord; the mean height stands for the interval.
  Workspace upright = tableOf({{0.5f, 0.0f, 1.0f}, {0.5f, 0.5f, 1.0f}});
  EXPECT_EQ(surfaceInterpolate(upright, 2, 0.7f), 0.25f);
  Workspace line = tableOf({{0.0f, 1.0f, 2.0f}, {1.0f, 3.0f, 2.0f}});
  EXPECT_TRUE(std::isnan(surfaceInterpolate(line, 2, NAN)));
}

}  // namespace
}  // namespace kestrel
