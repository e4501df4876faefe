#include "surfaces/redistribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "driver/dialogue.h"
#include "sections/four_digit.h"
#include "stations/distributions.h"
#include "surfaces/spline.h"
#include "surfaces/surface_construction.h"

namespace kestrel {
namespace {

/// A workspace whose station and surface arrays hold at least `points` points.
Workspace startedWorkspace(float points) {
  Workspace w;
  startUp(w);
  w.limits.airfoilPointLimit = std::max(w.limits.airfoilPointLimit, points);
  allocateWorkspace(w);
  return w;
}

/// A symmetrical 4-digit section computed at its own stations (the first one 0), with the
/// surfaces built as the surface construction leaves them.
void layOutSymmetricSection(Workspace& w, const std::vector<float>& stations, float t) {
  w.pointCount = static_cast<float>(stations.size());
  for (std::size_t i = 1; i <= stations.size(); ++i) w.inputStations[i] = stations[i - 1];
  useInputStations(w);
  for (std::size_t i = 1; i <= stations.size(); ++i) {
    w.thickness[i] = fourDigitThickness(w.stations[i], t);
    w.camber[i] = w.camberSlope[i] = 0.0f;
  }
  buildSurfaces(w);
}

/// A symmetrical section of thickness ratio t at n full-cosine stations.
Workspace symmetricSection(int n, float t = 0.12f) {
  Workspace w = startedWorkspace(static_cast<float>(n));
  w.stationSpacing = 4.0f;
  w.pointCount = static_cast<float>(n);
  distributeStations(w);
  const std::vector<float> stations(w.inputStations.begin() + 1, w.inputStations.begin() + 1 + n);
  layOutSymmetricSection(w, stations, t);
  return w;
}

/// The 2412 section at the 100 computational stations, wanted at 61 full-cosine stations.
Workspace section2412() {
  Workspace w = startedWorkspace(400.0f);
  w.stationSpacing = 4.0f;
  w.pointCount = 61.0f;
  distributeStations(w);
  computeComputationalStations(w);
  for (std::size_t i = 1; i <= toIndex(w.computationalPoints); ++i) {
    w.thickness[i] = fourDigitThickness(w.stations[i], 0.12f);
    const MeanLinePoint line = fourDigitMeanLine(w.stations[i], 0.02f, 0.4f);
    w.camber[i] = line.camber;
    w.camberSlope[i] = line.slope;
  }
  buildSurfaces(w);
  return w;
}

TEST(Redistribution, SubdivisionsAreTheNearestWholeNumberOf300OverTheOutline) {
  struct Case {
    float outline;
    float subdivisions;
  } cases[] = {
      {199, 2},
      {51, 6},
      {399, 1},
      {3, 100},
      // Halves are rounded up.
      {120, 3},
      {200, 2},
      {600, 1},
      // Above 600 points 300 / M rounds to 0: one step per segment.
      {601, 1},
      {3999, 1},
      {9999, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outline);
    EXPECT_EQ(subdivisionsFor(c.outline), c.subdivisions);
  }
}

TEST(Redistribution, DenseCountsFollowTheOutlineLength) {
  struct Case {
    int points;
    float outline;
    float subdivisions;
    float dense;
  } cases[] = {{100, 199, 2, 397}, {26, 51, 6, 301}, {200, 399, 1, 399}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    Workspace w = symmetricSection(c.points);
    Workspace outline = w;
    buildOutline(outline);
    EXPECT_EQ(outline.contourCount, c.outline);

    ScriptedConsole console;
    redistributePoints(w, console);
    EXPECT_EQ(w.subdivisions, c.subdivisions);
    EXPECT_EQ(w.denseCount, c.dense);
    EXPECT_EQ(w.upperCount + w.lowerCount, w.denseCount + 1);
    const ScriptedConsole::Entry* line = console.find("Will Insert");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "Will Insert " + std::to_string(static_cast<int>(c.subdivisions)) +
                              "  Points Between Given Points");
  }
}

TEST(Redistribution, SymmetricSectionSplitsAtItsNoseAndKeepsItsShape) {
  Workspace w = symmetricSection(100);
  const std::vector<float> thickness = w.thickness;
  ScriptedConsole console;
  redistributePoints(w, console);
  EXPECT_EQ(w.leadingEdgeIndex, 199.0f);
  EXPECT_EQ(w.upperCount, 199.0f);
  EXPECT_EQ(w.lowerCount, 199.0f);
  EXPECT_NEAR(w.chordAngle, 0.0f, 1e-7f);
  EXPECT_EQ(w.pointCount, 100.0f);
  for (std::size_t i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.upperX[i], w.inputStations[i]);
    EXPECT_EQ(w.lowerX[i], w.inputStations[i]);
    EXPECT_NEAR(w.upperY[i], thickness[i], 2e-6f);
    EXPECT_NEAR(w.lowerY[i], -thickness[i], 2e-6f);
  }
  EXPECT_EQ(w.upperY[1], 0.0f);
  EXPECT_EQ(w.lowerY[1], 0.0f);
}

TEST(Redistribution, RaisedLimitsRedistributeTwoThousandPointsPerSurface) {
  // The spline arrays are sized for 100 computational points (0..400); the outline needs 3999.
  Workspace w = symmetricSection(2000);
  ASSERT_LT(w.contourPoints.columns, 3999u);
  const std::vector<float> thickness = w.thickness;
  ScriptedConsole console;
  redistributePoints(w, console);
  EXPECT_EQ(w.subdivisions, 1.0f);
  EXPECT_EQ(w.denseCount, 3999.0f);
  EXPECT_EQ(w.leadingEdgeIndex, 2000.0f);
  EXPECT_EQ(w.upperCount, 2000.0f);
  EXPECT_EQ(w.lowerCount, 2000.0f);
  for (std::size_t i = 1; i <= 2000; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.upperX[i], w.inputStations[i]);
    EXPECT_NEAR(w.upperY[i], thickness[i], 2e-6f);
    EXPECT_NEAR(w.lowerY[i], -thickness[i], 2e-6f);
  }
}

TEST(Redistribution, RepeatedStationsAreDroppedBeforeTheFit) {
  const std::vector<float> stations = {0.0f, 0.0f, 0.1f, 0.3f, 0.3f, 0.6f, 1.0f};
  Workspace w = startedWorkspace(400.0f);
  layOutSymmetricSection(w, stations, 0.12f);
  Workspace outline = w;
  buildOutline(outline);
  // 13 points, less the repeated 0.3 on each surface and the nose point that the second
  // station repeats on each surface.
  EXPECT_EQ(outline.contourCount, 9.0f);

  ScriptedConsole console;
  redistributePoints(w, console);
  for (std::size_t i = 1; i <= stations.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(std::isfinite(w.upperY[i]));
    ASSERT_TRUE(std::isfinite(w.lowerY[i]));
    EXPECT_NEAR(w.upperY[i], fourDigitThickness(stations[i - 1], 0.12f), 1e-6f);
    EXPECT_NEAR(w.lowerY[i], -fourDigitThickness(stations[i - 1], 0.12f), 1e-6f);
  }
}

TEST(Redistribution, CamberedSectionIsDeliveredAtTheWantedStations) {
  Workspace w = section2412();
  ScriptedConsole console;
  redistributePoints(w, console);
  EXPECT_EQ(w.pointCount, 61.0f);
  EXPECT_EQ(w.denseCount, 397.0f);
  EXPECT_EQ(w.upperCount + w.lowerCount, 398.0f);
  // Dense point 199 is the first lower point; the nose of a cambered section lies just above it.
  EXPECT_LT(w.leadingEdgeIndex, 199.0f);
  EXPECT_LT(w.chordAngle, 0.0f);
  EXPECT_GT(w.chordAngle, -1.0f * w.pi / 180.0f);
  float thickest = 0.0f, highestCamber = 0.0f;
  for (std::size_t i = 1; i <= 61; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.upperX[i], w.inputStations[i]);
    EXPECT_EQ(w.lowerX[i], w.inputStations[i]);
    EXPECT_GE(w.upperY[i], w.lowerY[i]);
    thickest = std::max(thickest, w.upperY[i] - w.lowerY[i]);
    highestCamber = std::max(highestCamber, (w.upperY[i] + w.lowerY[i]) / 2.0f);
  }
  EXPECT_EQ(w.upperY[1], 0.0f);
  EXPECT_EQ(w.lowerY[1], 0.0f);
  EXPECT_NEAR(thickest, 0.12f, 1e-3f);
  EXPECT_NEAR(highestCamber, 0.02f, 1e-3f);
}

TEST(Redistribution, ProgressTextsStandAtTheirRowsAndColumns) {
  Workspace w = section2412();
  ScriptedConsole console;
  redistributePoints(w, console);
  struct Line {
    int row;
    int column;
    std::string text;
  };
  const std::vector<ScriptedConsole::Entry>& entries = console.entries();
  ASSERT_EQ(entries.size(), 10u);
  const std::string angle = entries[6].text;
  auto countLine = [](const char* label, float count) {
    return std::string(label) + " " + std::to_string(static_cast<int>(count)) + " ";
  };
  const std::string upper = countLine("Number Of Upper Points =", w.upperCount);
  const std::string lower = countLine("Number Of Lower Points =", w.lowerCount);
  const std::vector<Line> expected = {
      {12, 19, "Will Insert 2  Points Between Given Points"},
      {13, 28, "Calculating Cubic Spline"},
      {12, 28, "Performing Interpolation"},
      {12, 27, "Number Of Points =  397 "},
      {13, 26, "Computing First Derivatives"},
      {12, 30, "Performing Rotation"},
      {13, 28, angle},
      {11, 26, upper},
      {12, 26, lower},
      {13, 24, "Calculating Desired Coordinates"},
  };
  std::string transcript;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(entries[i].row, expected[i].row);
    EXPECT_EQ(entries[i].column, expected[i].column);
    EXPECT_EQ(entries[i].text, expected[i].text);
    EXPECT_EQ(entries[i].foreground, Colour::LightGrey);
    EXPECT_EQ(entries[i].background, Colour::Blue);
    transcript += expected[i].text + "\n";
  }
  EXPECT_EQ(angle.substr(0, 11), "Angle = -0.");
  EXPECT_EQ(angle.substr(angle.size() - 4), " Deg");
  // Cleared at the start, after the first fit, after the sampling, for the rotation, after the
  // split and at the end; each text stands on its own line of the transcript.
  EXPECT_EQ(console.clears(), 6);
  EXPECT_EQ(console.transcript(), transcript);
}

TEST(Redistribution, NoseSlopeTakesTheSignOfItsSurface) {
  // Stations inside the first dense interval of each half (the first dense point after the
  // nose lies near x = 0.00006), where the nose slope decides the interpolated value. The
  // fitted nose slope of this section has the upper surface's sign.
  Workspace w = symmetricSection(100);
  const std::vector<float> wanted = {0.0f, 0.00003f, 0.00005f, 1.0f};
  w.pointCount = static_cast<float>(wanted.size());
  for (std::size_t i = 1; i <= wanted.size(); ++i) w.inputStations[i] = wanted[i - 1];
  ScriptedConsole console;
  redistributePoints(w, console);
  ASSERT_GT(w.splineRhs.at(1, toIndex(w.leadingEdgeIndex)), 0.0f);
  EXPECT_LT(w.surfaceSlope[1], -1e6f);  // the lower half, loaded last
  for (std::size_t i = 2; i <= 3; ++i) {
    SCOPED_TRACE(wanted[i - 1]);
    EXPECT_NEAR(w.lowerY[i], -w.upperY[i], 1e-6f);
    EXPECT_NEAR(w.upperY[i], fourDigitThickness(wanted[i - 1], 0.12f), 1e-4f);
  }
}

/// Whether stepping t = t + h / steps in single precision passes h before `steps` steps.
bool lastStepOvershoots(float h, float steps) {
  const float dt = static_cast<float>(static_cast<double>(h) / steps);
  float t = 0.0f;
  int taken = 0;
  for (t = static_cast<float>(t + static_cast<double>(dt)); t <= h;
       t = static_cast<float>(t + static_cast<double>(dt))) {
    ++taken;
  }
  return static_cast<float>(taken) < steps;
}

TEST(Redistribution, TrailingEdgeMissedByRoundingIsAddedAfterTheCount) {
  // A wedge of two surface points each (outline of 3 points, 100 steps per segment) whose
  // segment length makes the accumulated parameter overshoot, or not, on the last step.
  for (const bool overshoot : {true, false}) {
    SCOPED_TRACE(overshoot);
    float y = 0.01f;
    auto length = [](float height) {
      return static_cast<float>(std::sqrt(1.0 + static_cast<double>(height) * height));
    };
    while (lastStepOvershoots(length(y), 100.0f) != overshoot) y += 0.001f;
    ASSERT_LT(y, 0.2f);

    Workspace w = startedWorkspace(400.0f);
    w.computationalPoints = 2;
    w.upperX[2] = w.lowerX[2] = 1.0f;
    w.upperY[2] = y;
    w.lowerY[2] = -y;
    w.pointCount = 2;
    w.inputStations[2] = 1.0f;
    ScriptedConsole console;
    redistributePoints(w, console);
    const ScriptedConsole::Entry* shown = console.find("Number Of Points = ");
    ASSERT_NE(shown, nullptr);
    const float counted = std::stof(shown->text.substr(19));
    EXPECT_EQ(w.denseCount, counted + (overshoot ? 1.0f : 0.0f));
    EXPECT_NEAR(w.upperY[2], y, 1e-6f);
    EXPECT_NEAR(w.lowerY[2], -y, 1e-6f);
  }
}

TEST(Redistribution, LeadingEdgeIsTheFirstPointOfSmallestX) {
  Workspace w = startedWorkspace(400.0f);
  const float xs[] = {1.0f, 0.5f, 0.01f, 0.0f, 0.0f, 0.02f, 1.0f};
  for (std::size_t i = 1; i <= 7; ++i) w.contourPoints.at(1, i) = xs[i - 1];
  w.denseCount = 7;
  EXPECT_EQ(findLeadingEdge(w), 4u);
  w.contourPoints.at(1, 1) = -0.5f;  // the running minimum starts at point 1
  EXPECT_EQ(findLeadingEdge(w), 1u);
}

TEST(Redistribution, SamplingEndsOnSegmentsTooShortToStepAlong) {
  // A segment one denormal long: its step rounds to 0 and t cannot advance.
  Workspace w = startedWorkspace(400.0f);
  w.contourPoints.at(1, 1) = 0.0f;
  w.contourPoints.at(1, 2) = 1.0e-45f;
  w.contourPoints.at(1, 3) = 1.0f;
  w.contourCount = 3;
  w.subdivisions = subdivisionsFor(w.contourCount);
  fitSpline(w);
  sampleOutline(w);
  EXPECT_GE(w.denseCount, 2.0f);
  EXPECT_LE(w.denseCount, 2.0f * w.subdivisions + 2.0f);
}

TEST(Redistribution, OutlineOfOnePointGivesAFlatSection) {
  Workspace w = startedWorkspace(400.0f);
  w.computationalPoints = 1;
  w.lowerX[1] = 0.3f;
  w.lowerY[1] = 0.1f;
  w.pointCount = 3;
  w.inputStations[1] = 0.0f;
  w.inputStations[2] = 0.5f;
  w.inputStations[3] = 1.0f;
  ScriptedConsole console;
  redistributePoints(w, console);
  for (std::size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.upperX[i], w.inputStations[i]);
    EXPECT_EQ(w.lowerX[i], w.inputStations[i]);
    EXPECT_EQ(w.upperY[i], 0.0f);
    EXPECT_EQ(w.lowerY[i], 0.0f);
  }
}

}  // namespace
}  // namespace kestrel
