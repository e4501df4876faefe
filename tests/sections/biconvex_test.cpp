#include "sections/biconvex.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/scripted_console.h"
#include "section_workspace.h"

namespace kestrel {
namespace {

using testing::countOf;
using testing::workspaceWithStations;

TEST(BiconvexRadius, ArcThroughBothEndsWithTheGivenHeight) {
  EXPECT_NEAR(biconvexRadius(0.1f), 2.525, 5e-7);
  // R^2 = 0.5^2 + (R - h)^2 for the circle through (0, 0), (1, 0) and (0.5, h).
  for (const float ratio : {0.02f, 0.06f, 0.1f, 0.5f, 1.0f}) {
    SCOPED_TRACE(ratio);
    const double r = biconvexRadius(ratio), h = ratio / 2.0;
    EXPECT_NEAR(r * r, 0.25 + (r - h) * (r - h), 1e-6 * r * r);
  }
  EXPECT_FALSE(isUsableBiconvexRatio(0.0f));
  EXPECT_FALSE(isUsableBiconvexRatio(-0.0f));
  EXPECT_FALSE(isUsableBiconvexRatio(1e-45f));
  EXPECT_TRUE(isUsableBiconvexRatio(0.06f));
}

TEST(BiconvexSection, ClosedAtBothEndsWithHalfTheRatioAtMidChord) {
  // 11 full-cosine points: 0, ..., 0.5, ..., 1.
  Workspace w = workspaceWithStations(11);
  ScriptedConsole console({"0.1"});
  generateBiconvex(w, console);
  EXPECT_EQ(console.transcript(),
            " You Have Chosen To Create A Biconvex Airfoil\n\n"
            " Enter The Desired Thickness To Chord Ratio? 0.1\n\n");
  EXPECT_EQ(w.computationalPoints, 11.0f);
  EXPECT_EQ(w.digitsTC, 0.1f);
  EXPECT_EQ(w.thicknessRatio, 0.1f);
  EXPECT_EQ(w.designation, "BICONVEX");
  ASSERT_EQ(w.stations[1], 0.0f);
  ASSERT_EQ(w.stations[11], 1.0f);
  EXPECT_EQ(w.thickness[1], 0.0f);
  EXPECT_EQ(w.thickness[11], 0.0f);
  // A difference of two heights near R = 2.5: a few float steps of 2.4e-7 each.
  ASSERT_NEAR(w.stations[6], 0.5, 1e-7);
  EXPECT_NEAR(w.thickness[6], 0.05, 5e-7);
  for (std::size_t i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.stations[i], w.inputStations[i]);
    EXPECT_EQ(w.camber[i], 0.0f);
    EXPECT_EQ(w.camberSlope[i], 0.0f);
    // On the arc: (x - 0.5)^2 + (y + R - h)^2 = R^2.
    const double x = w.stations[i], y = w.thickness[i], r = 2.525, h = 0.05;
    EXPECT_NEAR((x - 0.5) * (x - 0.5) + (y + r - h) * (y + r - h), r * r, 5e-6);
  }
}

TEST(BiconvexSection, ThicknessIsMeasuredFromTheFirstStation) {
  Workspace w = workspaceWithStations(3);
  w.inputStations[1] = 0.1f;
  w.inputStations[2] = 0.5f;
  w.inputStations[3] = 1.0f;
  ScriptedConsole console({"0.1"});
  generateBiconvex(w, console);
  EXPECT_EQ(w.thickness[1], 0.0f);
  EXPECT_LT(w.thickness[3], 0.0f);
  // Lowered by the arc's height at 0.1 above the chord.
  const double r = 2.525, h = 0.05;
  const double heightAt01 = std::sqrt(r * r - 0.16) - (r - h);
  EXPECT_NEAR(w.thickness[2], h - heightAt01, 1e-6);
  EXPECT_NEAR(w.thickness[3], -heightAt01, 1e-6);
}

TEST(BiconvexSection, ZeroRatioIsAskedAgain) {
  Workspace w = workspaceWithStations(11);
  ScriptedConsole console({"0", "", "0.06"});
  generateBiconvex(w, console);
  EXPECT_EQ(
      countOf(console.transcript(),
              "  THICKNESS RATIO MUST NOT BE 0, ENTER A FRACTION OF THE CHORD SUCH AS 0.06\n"),
      2);
  EXPECT_EQ(w.digitsTC, 0.06f);
  EXPECT_EQ(console.answersLeft(), 0u);
  EXPECT_NEAR(w.thickness[6], 0.03, 5e-7);
}

TEST(BiconvexSection, StationsBeyondTheCircleGiveNoNaN) {
  // R = 0.5 for a ratio of 1: the circle reaches only from 0 to 1.
  Workspace w = workspaceWithStations(3);
  w.inputStations[1] = 0.0f;
  w.inputStations[2] = 0.5f;
  w.inputStations[3] = 1.5f;
  ScriptedConsole console({"1"});
  generateBiconvex(w, console);
  EXPECT_NEAR(w.thickness[2], 0.5, 1e-7);
  EXPECT_FALSE(std::isnan(w.thickness[3]));
}

}  // namespace
}  // namespace kestrel
