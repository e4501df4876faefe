#include "surfaces/redistribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "sections/four_digit.h"
#include "stations/distributions.h"
#include "surfaces/spline.h"
#include "surfaces/surface_construction.h"

namespace kestrel {
namespace {

/// One report of the redistribution: the event's name and the values it came with.
struct Event {
  std::string name;
  std::vector<float> values;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& event, std::ostream* out) {
  *out << event.name;
  for (float value : event.values) *out << ' ' << value;
}

/// Keeps every report in the order it came.
class RecordedProgress : public RedistributionProgress {
 public:
  void started() override { events.push_back({"started", {}}); }
  void fittingOutline(float subdivisions) override {
    events.push_back({"fittingOutline", {subdivisions}});
  }
  void samplingOutline() override { events.push_back({"samplingOutline", {}}); }
  void sampled(float densePointCount) override { events.push_back({"sampled", {densePointCount}}); }
  void computingDerivatives() override { events.push_back({"computingDerivatives", {}}); }
  void rotating(float angleDegrees) override { events.push_back({"rotating", {angleDegrees}}); }
  void splitting(float upperCount, float lowerCount) override {
    events.push_back({"splitting", {upperCount, lowerCount}});
  }
  void finished() override { events.push_back({"finished", {}}); }

  /// The values of the first event of this name; NaNs when there was none.
  std::vector<float> valuesOf(std::string_view name) const {
    for (const Event& event : events) {
      if (event.name == name) return event.values;
    }
    return {NAN, NAN};
  }
  /// Points of the dense outline the surfaces are interpolated in: the two halves share the
  /// leading edge.
  float denseCount() const {
    const std::vector<float> halves = valuesOf("splitting");
    return halves[0] + halves[1] - 1.0f;
  }

  std::vector<Event> events;
};

/// The surfaces of a 4-digit section computed at the stations.
Surfaces sectionAt(const DesignationDigits& d, const std::vector<float>& stations) {
  return buildSurfaces(fourDigitLaws(d, stations));
}

/// The 0012 section, computed and wanted at n full-cosine stations.
struct Symmetric {
  explicit Symmetric(std::size_t n)
      : stations(fullCosineStations(n)), laws(fourDigitLaws({.digitsTC = 12}, stations)) {}
  std::vector<float> stations;
  SectionLaws laws;
};

/// The 2412 section at the 100 computational stations.
Surfaces section2412() {
  return sectionAt({.digitM = 2, .digitP = 4, .digitsTC = 12}, computationalStations(100));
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
    std::size_t points;
    std::size_t outline;
    float subdivisions;
    float dense;
  } cases[] = {{100, 199, 2, 397}, {26, 51, 6, 301}, {200, 399, 1, 399}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const Symmetric section(c.points);
    const Surfaces surfaces = buildSurfaces(section.laws);
    EXPECT_EQ(buildOutline(surfaces).size(), c.outline);

    RecordedProgress progress;
    redistributePoints(surfaces, section.stations, progress);
    EXPECT_EQ(progress.valuesOf("fittingOutline"), std::vector<float>{c.subdivisions});
    EXPECT_EQ(progress.denseCount(), c.dense);
  }
}

TEST(Redistribution, SymmetricSectionSplitsAtItsNoseAndKeepsItsShape) {
  const Symmetric section(100);
  RecordedProgress progress;
  const Redistributed result =
      redistributePoints(buildSurfaces(section.laws), section.stations, progress);
  EXPECT_EQ(progress.valuesOf("splitting"), (std::vector<float>{199, 199}));
  EXPECT_NEAR(result.chordAngle, 0.0f, 1e-7f);
  const Surfaces& s = result.surfaces;
  ASSERT_EQ(s.size(), 100u);
  for (std::size_t i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.upperX[i], section.stations[i]);
    EXPECT_EQ(s.lowerX[i], section.stations[i]);
    EXPECT_NEAR(s.upperY[i], section.laws.thickness[i], 2e-6f);
    EXPECT_NEAR(s.lowerY[i], -section.laws.thickness[i], 2e-6f);
  }
  EXPECT_EQ(s.upperY[0], 0.0f);
  EXPECT_EQ(s.lowerY[0], 0.0f);
}

TEST(Redistribution, TwoThousandPointsPerSurfaceAreRedistributed) {
  // An outline of 3999 points, far above the 300 dense points the first fit aims at: one step
  // per segment.
  const Symmetric section(2000);
  RecordedProgress progress;
  const Redistributed result =
      redistributePoints(buildSurfaces(section.laws), section.stations, progress);
  EXPECT_EQ(progress.valuesOf("fittingOutline"), std::vector<float>{1});
  EXPECT_EQ(progress.valuesOf("splitting"), (std::vector<float>{2000, 2000}));
  EXPECT_EQ(progress.denseCount(), 3999.0f);
  const Surfaces& s = result.surfaces;
  ASSERT_EQ(s.size(), 2000u);
  for (std::size_t i = 0; i < 2000; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.upperX[i], section.stations[i]);
    EXPECT_NEAR(s.upperY[i], section.laws.thickness[i], 2e-6f);
    EXPECT_NEAR(s.lowerY[i], -section.laws.thickness[i], 2e-6f);
  }
}

TEST(Redistribution, RepeatedStationsAreDroppedBeforeTheFit) {
  const std::vector<float> stations = {0.0f, 0.0f, 0.1f, 0.3f, 0.3f, 0.6f, 1.0f};
  const Surfaces surfaces = sectionAt({.digitsTC = 12}, stations);
  // 13 points, less the repeated 0.3 on each surface and the nose point that the second
  // station repeats on each surface.
  EXPECT_EQ(buildOutline(surfaces).size(), 9u);

  RecordedProgress progress;
  const Surfaces s = redistributePoints(surfaces, stations, progress).surfaces;
  ASSERT_EQ(s.size(), stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(std::isfinite(s.upperY[i]));
    ASSERT_TRUE(std::isfinite(s.lowerY[i]));
    EXPECT_NEAR(s.upperY[i], fourDigitThickness(stations[i], 0.12f), 1e-6f);
    EXPECT_NEAR(s.lowerY[i], -fourDigitThickness(stations[i], 0.12f), 1e-6f);
  }
}

TEST(Redistribution, CamberedSectionIsDeliveredAtTheWantedStations) {
  const std::vector<float> stations = fullCosineStations(61);
  RecordedProgress progress;
  const Redistributed result = redistributePoints(section2412(), stations, progress);
  EXPECT_EQ(progress.denseCount(), 397.0f);
  // Dense point 198 is the first lower point; the nose of a cambered section lies just above
  // it, so fewer than 199 points lead up to it.
  EXPECT_LT(progress.valuesOf("splitting")[0], 199.0f);
  EXPECT_LT(result.chordAngle, 0.0f);
  EXPECT_GT(result.chordAngle, -1.0f * kPi / 180.0f);
  const Surfaces& s = result.surfaces;
  ASSERT_EQ(s.size(), 61u);
  float thickest = 0.0f, highestCamber = 0.0f;
  for (std::size_t i = 0; i < 61; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.upperX[i], stations[i]);
    EXPECT_EQ(s.lowerX[i], stations[i]);
    EXPECT_GE(s.upperY[i], s.lowerY[i]);
    thickest = std::max(thickest, s.upperY[i] - s.lowerY[i]);
    highestCamber = std::max(highestCamber, (s.upperY[i] + s.lowerY[i]) / 2.0f);
  }
  EXPECT_EQ(s.upperY[0], 0.0f);
  EXPECT_EQ(s.lowerY[0], 0.0f);
  EXPECT_NEAR(thickest, 0.12f, 1e-3f);
  EXPECT_NEAR(highestCamber, 0.02f, 1e-3f);
}

TEST(Redistribution, ReportsEachStageInOrderWithItsValues) {
  const std::vector<float> stations = fullCosineStations(61);
  RecordedProgress progress;
  const Redistributed result = redistributePoints(section2412(), stations, progress);
  ASSERT_EQ(progress.events.size(), 8u);
  // The angle is the chord angle in degrees; the halves count the leading edge in both.
  const float degrees = progress.events[5].values.at(0);
  EXPECT_FLOAT_EQ(degrees, result.chordAngle * 180.0f / kPi);
  const std::vector<float> halves = progress.events[6].values;
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_EQ(halves[0] + halves[1], 398.0f);
  const std::vector<Event> expected = {
      {"started", {}},
      {"fittingOutline", {2}},
      {"samplingOutline", {}},
      {"sampled", {397}},
      {"computingDerivatives", {}},
      {"rotating", {degrees}},
      {"splitting", halves},
      {"finished", {}},
  };
  EXPECT_EQ(progress.events, expected);
}

TEST(Redistribution, NoseSlopeTakesTheSignOfItsSurface) {
  // Stations inside the first dense interval of each half (the first dense point after the
  // nose lies beyond x = 0.00006), where the nose slope decides the interpolated value. The
  // fitted nose slope has the sign of one surface or the other by rounding; the other half
  // turns it round.
  struct Case {
    std::size_t points;
    bool upperSign;
  } cases[] = {{100, true}, {99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    const Surfaces surfaces = buildSurfaces(Symmetric(c.points).laws);
    const Outline outline = buildOutline(surfaces);
    // The dense outline as the redistribution fits it again: the sampling of these outlines
    // ends on the trailing edge, so no end point is added.
    const Outline dense = sampleOutline(outline, fitSpline(outline),
                                        subdivisionsFor(static_cast<float>(outline.size())));
    ASSERT_NEAR(dense.x.back(), outline.x.back(), 1e-5f);
    ASSERT_EQ(splineSlope(fitSpline(dense), findLeadingEdge(dense)) > 0.0f, c.upperSign);

    const std::vector<float> wanted = {0.0f, 0.00003f, 0.00005f, 1.0f};
    RecordedProgress progress;
    const Surfaces s = redistributePoints(surfaces, wanted, progress).surfaces;
    for (std::size_t i = 1; i <= 2; ++i) {
      SCOPED_TRACE(wanted[i]);
      EXPECT_NEAR(s.lowerY[i], -s.upperY[i], 1e-6f);
      EXPECT_NEAR(s.upperY[i], fourDigitThickness(wanted[i], 0.12f), 1e-4f);
    }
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

    const Surfaces wedge{{0.0f, 1.0f}, {0.0f, y}, {0.0f, 1.0f}, {0.0f, -y}};
    const std::vector<float> stations = {0.0f, 1.0f};
    RecordedProgress progress;
    const Surfaces s = redistributePoints(wedge, stations, progress).surfaces;
    const float counted = progress.valuesOf("sampled").at(0);
    EXPECT_EQ(progress.denseCount(), counted + (overshoot ? 1.0f : 0.0f));
    EXPECT_NEAR(s.upperY[1], y, 1e-6f);
    EXPECT_NEAR(s.lowerY[1], -y, 1e-6f);
  }
}

TEST(Redistribution, LeadingEdgeIsTheFirstPointOfSmallestX) {
  Outline outline{{1.0f, 0.5f, 0.01f, 0.0f, 0.0f, 0.02f, 1.0f}, std::vector<float>(7, 0.0f)};
  EXPECT_EQ(findLeadingEdge(outline), 3u);
  outline.x[0] = -0.5f;  // the running minimum starts at the first point
  EXPECT_EQ(findLeadingEdge(outline), 0u);
}

TEST(Redistribution, SamplingEndsOnSegmentsTooShortToStepAlong) {
  // A segment one denormal long: its step rounds to 0 and t cannot advance.
  const Outline outline{{0.0f, 1.0e-45f, 1.0f}, {0.0f, 0.0f, 0.0f}};
  const float subdivisions = subdivisionsFor(3.0f);
  const Outline dense = sampleOutline(outline, fitSpline(outline), subdivisions);
  EXPECT_GE(dense.size(), 2u);
  EXPECT_LE(static_cast<float>(dense.size()), 2.0f * subdivisions + 2.0f);
}

TEST(Redistribution, OutlineOfOnePointGivesAFlatSection) {
  const Surfaces point{{0.0f}, {0.0f}, {0.3f}, {0.1f}};
  const std::vector<float> stations = {0.0f, 0.5f, 1.0f};
  RecordedProgress progress;
  const Redistributed result = redistributePoints(point, stations, progress);
  const Surfaces& s = result.surfaces;
  ASSERT_EQ(s.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.upperX[i], stations[i]);
    EXPECT_EQ(s.lowerX[i], stations[i]);
    EXPECT_EQ(s.upperY[i], 0.0f);
    EXPECT_EQ(s.lowerY[i], 0.0f);
  }
  EXPECT_EQ(result.chordAngle, 0.0f);
  // Nothing is fitted, so nothing past the start is reported.
  EXPECT_EQ(progress.events, (std::vector<Event>{{"started", {}}}));
}

}  // namespace
}  // namespace kestrel
