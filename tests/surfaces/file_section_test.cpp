#include "surfaces/file_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stations/distributions.h"

namespace kestrel {
namespace {

/// An outline in the Selig order from points given by a function of the angle t round an
/// ellipse of chord 1 and thickness 0.12 (from the trailing edge at t = 0 through the nose at
/// t = pi), placed by a turn, a scale and a shift.
struct Placing {
  double angle = 0.0, scale = 1.0, dx = 0.0, dy = 0.0;
};

CoordinatePoints ellipse(std::size_t count, Placing placing = {}) {
  CoordinatePoints points;
  const double c = std::cos(placing.angle), s = std::sin(placing.angle);
  for (std::size_t k = 0; k < count; ++k) {
    const double t =
        2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count - 1);
    const double x = 0.5 + 0.5 * std::cos(t), y = 0.06 * std::sin(t);
    points.x.push_back(static_cast<float>(placing.dx + placing.scale * (x * c - y * s)));
    points.y.push_back(static_cast<float>(placing.dy + placing.scale * (x * s + y * c)));
    points.lines.push_back(k + 1);
  }
  return points;
}

FileSection prepared(CoordinatePoints points) {
  FileSectionReading reading = prepareFileSection(std::move(points));
  EXPECT_EQ(reading.error, "");
  return reading.section;
}

TEST(FileChordFrame, FindsTheNoseOnTheSplineBetweenThePoints) {
  // An even count puts no point at t = pi: the nose lies between two points. The spline cuts
  // the nose by a little, less as the points crowd: with 80 points the two beside it stand
  // 0.0024 from it, with 320 points 0.0006.
  struct Case {
    std::size_t count;
    double tolerance;  // of the chord
  } cases[] = {{80, 1e-4}, {320, 1e-6}};
  const Placing placings[] = {{}, {0.3, 250.0, 40.0, -12.0}, {-0.05, 0.01, 0.0, 0.0}};
  for (const Case& c : cases) {
    for (const Placing& p : placings) {
      SCOPED_TRACE(std::to_string(c.count) + " points, turned " + std::to_string(p.angle));
      const FileChordFrame frame = chordFrameOf(prepared(ellipse(c.count, p)).outline);
      const double tolerance = c.tolerance * p.scale;
      EXPECT_NEAR(frame.leadingEdgeX, p.dx, tolerance);
      EXPECT_NEAR(frame.leadingEdgeY, p.dy, tolerance);
      EXPECT_NEAR(frame.chord, p.scale, tolerance);
      EXPECT_NEAR(frame.angle, p.angle, 1e-5);
    }
  }
}

TEST(FileSectionSurfaces, TheTrailingEdgeChangesAsABuiltOnesDoes) {
  // An open edge: the ellipse cut off before its end.
  CoordinatePoints points = ellipse(81);
  points.x.front() = points.x.back() = 1.0f;
  points.y.front() = 0.002f;
  points.y.back() = -0.002f;
  const FileSection section = prepared(points);
  RedistributionProgress quiet;
  const Surfaces closed =
      fileSectionSurfaces(section, {true, {TrailingEdge::Kind::Closed, 0.0f}, {}}, quiet);
  EXPECT_EQ(closed.upperX.back(), closed.lowerX.back());
  EXPECT_EQ(closed.upperY.back(), closed.lowerY.back());
  const Surfaces thick =
      fileSectionSurfaces(section, {true, {TrailingEdge::Kind::Thickness, 0.01f}, {}}, quiet);
  EXPECT_NEAR(thick.upperY.back() - thick.lowerY.back(), 0.01f, 1e-6f);
  // The nose keeps its place.
  const Surfaces kept = fileSectionSurfaces(section, {true, {}, {}}, quiet);
  EXPECT_NEAR(thick.upperY[1], kept.upperY[1], 1e-4f);
}

TEST(FileSectionSurfaces, ARepanelledSectionKeepsTheFilesFrameOrTheUnitChord) {
  const Placing placing{0.2, 250.0, 40.0, -12.0};
  const FileSection unit = prepared(ellipse(121));
  const FileSection placed = prepared(ellipse(121, placing));
  const std::vector<float> stations = fullCosineStations(50);
  RedistributionProgress quiet;
  const Surfaces unitRefit = fileSectionSurfaces(unit, {false, {}, stations}, quiet);
  const Surfaces placedNormalised = fileSectionSurfaces(placed, {true, {}, stations}, quiet);
  const Surfaces placedRefit = fileSectionSurfaces(placed, {false, {}, stations}, quiet);
  const double c = std::cos(placing.angle), s = std::sin(placing.angle);
  for (std::size_t i = 0; i < stations.size(); ++i) {
    SCOPED_TRACE(i);
    // On the unit chord the refit stands at the stations, whatever frame the file had.
    EXPECT_EQ(placedNormalised.upperX[i], stations[i]);
    EXPECT_NEAR(placedNormalised.upperY[i], unitRefit.upperY[i], 1e-6f);
    EXPECT_NEAR(placedNormalised.lowerY[i], unitRefit.lowerY[i], 1e-6f);
    // In the file's frame it is the unit section's refit, placed as the file was.
    const double x = unitRefit.upperX[i], y = unitRefit.upperY[i];
    EXPECT_NEAR(placedRefit.upperX[i], placing.dx + placing.scale * (x * c - y * s), 2e-4);
    EXPECT_NEAR(placedRefit.upperY[i], placing.dy + placing.scale * (x * s + y * c), 2e-4);
  }
}

/// The half thickness of the 0012 at x, in double.
double thickness0012(double x) {
  return 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                0.1015 * x * x * x * x);
}

/// The 0012 in the Selig order at the stations, as a file holds it (floats).
CoordinatePoints points0012(const std::vector<float>& stations) {
  CoordinatePoints points;
  for (std::size_t k = stations.size(); k-- > 0;) {
    points.x.push_back(stations[k]);
    points.y.push_back(static_cast<float>(thickness0012(stations[k])));
  }
  for (std::size_t k = 1; k < stations.size(); ++k) {
    points.x.push_back(stations[k]);
    points.y.push_back(static_cast<float>(-thickness0012(stations[k])));
  }
  for (std::size_t k = 0; k < points.x.size(); ++k) points.lines.push_back(k + 1);
  return points;
}

TEST(FileSectionSurfaces, RepanelledTheSectionStaysOnTheOneItWasWrittenFrom) {
  // Read from 61, 100 or 200 points a surface and read at 80 or 160 other stations (the first
  // of 160 stands 1e-4 behind the nose, where y changes nine times as fast as x), the points
  // stay within 1e-5 of the chord of the section's own; at the file's own stations they are
  // the file's points again.
  RedistributionProgress quiet;
  for (std::size_t written : {61u, 100u, 200u}) {
    const FileSection section = prepared(points0012(fullCosineStations(written)));
    for (std::size_t count : {written, std::size_t{80}, std::size_t{160}}) {
      SCOPED_TRACE(std::to_string(written) + " points read at " + std::to_string(count));
      const std::vector<float> stations = fullCosineStations(count);
      const Surfaces s = fileSectionSurfaces(section, {true, {}, stations}, quiet);
      const double tolerance = count == written ? 1e-7 : 1e-5;
      for (std::size_t i = 0; i < stations.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.upperX[i], stations[i]);
        EXPECT_NEAR(s.upperY[i], thickness0012(stations[i]), tolerance);
        EXPECT_NEAR(s.lowerY[i], -thickness0012(stations[i]), tolerance);
      }
    }
  }
}

TEST(FileSectionSurfaces, StationsInAnyOrderGiveTheSamePoints) {
  // The walk along each surface starts again at the nose where a station falls back.
  const FileSection section = prepared(points0012(fullCosineStations(61)));
  const std::vector<float> ascending = fullCosineStations(40);
  std::vector<float> shuffled;
  for (std::size_t i = 0; i < ascending.size(); i += 2) shuffled.push_back(ascending[i]);
  for (std::size_t i = ascending.size(); i-- > 1;) {
    if (i % 2 == 1) shuffled.push_back(ascending[i]);
  }
  RedistributionProgress quiet;
  const Surfaces inOrder = fileSectionSurfaces(section, {true, {}, ascending}, quiet);
  const Surfaces outOfOrder = fileSectionSurfaces(section, {true, {}, shuffled}, quiet);
  for (std::size_t k = 0; k < shuffled.size(); ++k) {
    const auto i = static_cast<std::size_t>(
        std::find(ascending.begin(), ascending.end(), shuffled[k]) - ascending.begin());
    SCOPED_TRACE(shuffled[k]);
    EXPECT_EQ(outOfOrder.upperY[k], inOrder.upperY[i]);
    EXPECT_EQ(outOfOrder.lowerY[k], inOrder.lowerY[i]);
  }
}

TEST(FileSectionSurfaces, ManyStationsSolvedOnTwoThreadsAreTheOnesSolvedOnOne) {
  // From 20,000 stations the two surfaces are solved side by side on two threads; each
  // station's point is its own solve, so every 37th of them, few enough to be solved on one
  // thread, gives the same points.
  const FileSection section = prepared(points0012(fullCosineStations(200)));
  const std::vector<float> many = fullCosineStations(30001);
  std::vector<float> few;
  for (std::size_t i = 0; i < many.size(); i += 37) few.push_back(many[i]);
  RedistributionProgress quiet;
  const Surfaces both = fileSectionSurfaces(section, {true, {}, many}, quiet);
  const Surfaces one = fileSectionSurfaces(section, {true, {}, few}, quiet);
  ASSERT_EQ(both.size(), many.size());
  for (std::size_t k = 0; k < few.size(); ++k) {
    SCOPED_TRACE(few[k]);
    EXPECT_EQ(both.upperX[37 * k], one.upperX[k]);
    EXPECT_EQ(both.upperY[37 * k], one.upperY[k]);
    EXPECT_EQ(both.lowerX[37 * k], one.lowerX[k]);
    EXPECT_EQ(both.lowerY[37 * k], one.lowerY[k]);
  }
}

TEST(FileChordFrame, TheFilesOwnNosePointIsTheLeadingEdgeWhereTheSplineCannotTellBetter) {
  // A nose whose points stand unevenly round it (the upper one behind it a tenth thicker, as a
  // section interpolated near its nose may be): the spline's farthest place lies beyond the
  // file's point at the origin by less than the points can tell, yet far enough along the
  // nose to turn the chord. The chord stays on the file's own point.
  const std::vector<float> stations = fullCosineStations(100);
  CoordinatePoints points = points0012(stations);
  points.y[stations.size() - 2] *= 1.1f;
  const FileSection section = prepared(points);
  ASSERT_TRUE(section.givesLeadingEdge);
  EXPECT_EQ(section.frame.leadingEdgeX, 0.0);
  EXPECT_EQ(section.frame.leadingEdgeY, 0.0);
  EXPECT_NEAR(section.frame.angle, 0.0, 1e-9);
  // Moved off the origin, the same point is only the farthest one: the spline's place is taken.
  for (float& x : points.x) x += 0.25f;
  const FileSection moved = prepared(points);
  EXPECT_FALSE(moved.givesLeadingEdge);
  EXPECT_GT(std::fabs(moved.frame.angle), 1e-5) << moved.frame.leadingEdgeY;
}

TEST(SplitPoint, TheFilesOwnLeadingEdgeIsPreferredToTheFarthestPoint) {
  // A cambered nose: the point above the origin lies farther from the trailing edge.
  Outline o;
  o.x = {1.0f, 0.5f, 0.01f, -0.0001f, 0.0f, 0.01f, 0.5f, 1.0f};
  o.y = {0.001f, 0.06f, 0.02f, 0.003f, 0.0f, -0.01f, -0.03f, -0.001f};
  EXPECT_EQ(splitPointOf(o, CoordinatePoints::kNoNose), 4u);
  EXPECT_EQ(splitPointOf(o, 3), 3u);  // the nose a layout gives
  o.x[4] = 0.0001f;                   // no point at the origin: the farthest
  EXPECT_EQ(splitPointOf(o, CoordinatePoints::kNoNose), 3u);
}

}  // namespace
}  // namespace kestrel
