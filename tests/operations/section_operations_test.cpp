// The operations on a section's surfaces: what each must keep, what it must reach, and the
// refusals of what the geometry does not allow.
#include "operations/section_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "engine/engine.h"
#include "operations/flap.h"
#include "operations/outline_curve.h"

namespace kestrel {
namespace {

// The frame is left at the request's default; seligWith sets its own.
SectionRequest requestFor(const std::string& designation, std::size_t points = 100) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(designation);
  EXPECT_TRUE(parsed.has_value()) << designation;
  SectionRequest request;
  request.family = parsed->family;
  request.digits = parsed->digits;
  request.stations.count = points;
  request.format = formatByName("selig");
  return request;
}

// The bare section, without operations, that the tests below change and compare with.
Surfaces sectionOf(const std::string& designation, std::size_t points = 100) {
  const EngineResult result = runEngine(requestFor(designation, points));
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  return result.section.surfaces;
}

/// The Selig file of the designation with the operations.
std::string seligWith(const std::string& designation, const Operations& operations,
                      std::optional<OperationsRequest::BlendWith> blendWith = std::nullopt,
                      Frame frame = Frame::Naca) {
  // The operations go through the whole engine here, down to the printed file, where most tests
  // below call one operation directly.
  SectionRequest request = requestFor(designation);
  request.frame = frame;
  request.operations.operations = operations;
  request.operations.blendWith = blendWith;
  const EngineResult result = runEngine(request);
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  return result.fileText;
}

// An operation that changes nothing changes no printed digit, in either frame: the textbook
// frame's operations work on its double points, so a blend through the other section's
// outline moves them by a double's rounding, far below the printed digits.
TEST(Operations, IdentityCasesChangeNoPrintedDigit) {
  // Starts from default operations and lets the case change just what it names, so a difference in
  // the file comes from that setting alone.
  const auto with = [](auto set) {
    Operations operations;
    set(operations);
    return operations;
  };
  const ParsedDesignation same = *parseDesignation("2412");
  const ParsedDesignation other = *parseDesignation("0012");
  struct Case {
    const char* name;
    Operations operations;
    std::optional<OperationsRequest::BlendWith> blendWith;
  };
  const Case cases[] = {
      {"flap of 0 degrees",
       with([](Operations& o) {
         o.flap = FlapSetting{0.7, 0.5, true, 0.0};
       }),
       {}},
      {"thickness scale 1", with([](Operations& o) { o.scaling.thicknessFactor = 1.0; }), {}},
      {"camber scale 1", with([](Operations& o) { o.scaling.camberFactor = 1.0; }), {}},
      {"both scales 1",
       with([](Operations& o) {
         o.scaling.thicknessFactor = 1.0;
         o.scaling.camberFactor = 1.0;
       }),
       {}},
      {"radius scale 1",
       with([](Operations& o) {
         o.radius = RadiusSetting{1.0, 0.1};
       }),
       {}},
      {"blend 0 with 0012",
       {},
       OperationsRequest::BlendWith{other.family, other.digits, 0.0, "0012", nullptr}},
      {"blend 1 with itself",
       {},
       OperationsRequest::BlendWith{same.family, same.digits, 1.0, "2412", nullptr}},
  };
  for (const Frame frame : {Frame::Naca, Frame::Chord}) {
    SCOPED_TRACE(frame == Frame::Naca ? "textbook frame" : "chord frame");
    // The file to match is made anew for each frame, since a case may be compared only with the
    // plain section in its own frame.
    const std::string plain = seligWith("2412", {}, std::nullopt, frame);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The whole text is compared, so lines other than the coordinates must stay the same too.
      EXPECT_EQ(seligWith("2412", c.operations, c.blendWith, frame), plain);
    }
  }
}

TEST(Operations, BlendKeepsTheStationsAndMixesTheShapes) {
  const Surfaces base = sectionOf("2412"), other = sectionOf("0012");
  for (const double fraction : {0.25, 0.5, 1.0}) {
    SCOPED_TRACE(fraction);
    // The fraction is the share of the other section: 0 gives the base and 1 the other's shape.
    // With cambers of 0.02 and 0, a fraction of 0.25 gives 0.02 + 0.25 * (0 - 0.02) = 0.015.
    const OperationResult result =
        blendSections(base, BlendSetting{convertSurfaces<double>(other), fraction});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.surfaces.upperX.size(), base.upperX.size());
    const ThicknessCamber a = measureThicknessCamber(base), b = measureThicknessCamber(other);
    const ThicknessCamber mixed = measureThicknessCamber(result.surfaces);
    // Camber mixes linearly; both sections are 12 % thick.
    EXPECT_NEAR(mixed.camber, a.camber + fraction * (b.camber - a.camber), 2e-5);
    // The thickness is held to a wider tolerance than the camber, and to the nominal 12 % instead
    // of a mix of the two measured values.
    EXPECT_NEAR(mixed.thickness, 0.12, 2e-4);
  }
}

TEST(Operations, TheBlendsOtherSectionIsNotHeldToAFormatsFields) {
  // More points than the default format's count field holds: only the file is checked.
  SectionRequest request = requestFor("2412", 1200);
  const ParsedDesignation other = *parseDesignation("0012");
  request.operations.blendWith = OperationsRequest::BlendWith{other.family, other.digits, 0.5, "0012", nullptr};
  const EngineResult result = runEngine(request);
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  // The blend keeps the base section's stations, so the count asked for must come through
  // unchanged.
  EXPECT_EQ(result.section.pointCount(), 1200u);
}

TEST(Operations, ScalingReachesTheThicknessAndCamberAsked) {
  const Surfaces base = sectionOf("2412");
  const ThicknessCamber before = measureThicknessCamber(base);
  struct Case {
    const char* name;
    // In order: the thickness factor, the camber factor, the thickness to reach and the camber to
    // reach. An empty value leaves that quantity to the others, and with neither a factor nor a
    // target it keeps its measured size.
    ShapeScaling scaling;
    // What must be measured afterwards. For the scaled case, a thickness near 0.12 and a camber
    // near 0.02 become about 0.18 and 0.01.
    double thickness, camber;
  };
  const Case cases[] = {
      {"thickness set", {std::nullopt, std::nullopt, 0.15, std::nullopt}, 0.15, before.camber},
      {"camber set", {std::nullopt, std::nullopt, std::nullopt, 0.03}, before.thickness, 0.03},
      {"both set", {std::nullopt, std::nullopt, 0.09, 0.01}, 0.09, 0.01},
      {"scaled", {1.5, 0.5, std::nullopt, std::nullopt}, 1.5 * before.thickness, 0.5 * before.camber},
      {"camber removed", {std::nullopt, 0.0, std::nullopt, std::nullopt}, before.thickness, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OperationResult result = scaleShape(base, c.scaling);
    ASSERT_EQ(result.error, "");
    const ThicknessCamber after = measureThicknessCamber(result.surfaces);
    // Measured again on the new points' spline, whose nose is not quite the old one's.
    EXPECT_NEAR(after.thickness, c.thickness, 1e-5);
    EXPECT_NEAR(after.camber, c.camber, 1e-5);
    // The trailing edge's middle stays on the chord.
    const Surfaces& s = result.surfaces;
    EXPECT_NEAR(s.upperX.back(), base.upperX.back(), 1e-6);
    // The sum of the two ordinates is twice the height of the middle, so 4e-5 here lets the middle
    // move by 2e-5.
    EXPECT_NEAR(s.upperY.back() + s.lowerY.back(), base.upperY.back() + base.lowerY.back(), 4e-5);
  }
}

TEST(Operations, SymmetricalSectionHasNoCamberToSet) {
  ShapeScaling scaling;
  // A camber is reached by scaling the one there is, and no factor turns 0 into 0.02, so a
  // symmetrical section must be refused. Removing camber, a target of 0 by factor, is tried on the
  // cambered section above.
  scaling.camber = 0.02;
  EXPECT_EQ(scaleShape(sectionOf("0012"), scaling).error,
            "--camber: the section has no camber to scale (use --camber-scale on a cambered "
            "section)");
}

TEST(Operations, TrailingEdgeGapIsTheOneAsked) {
  const Surfaces base = sectionOf("4412");
  // A gap of 0 must close the edge completely; the other two ask for open edges. Each starts again
  // from the same base, so no case builds on the one before.
  for (const GapSetting gap : {GapSetting{0.0, 0.5}, GapSetting{0.01, 0.8}, GapSetting{0.02, 0.0}}) {
    SCOPED_TRACE(gap.gap);
    const OperationResult result = setTrailingEdgeGap(base, gap);
    ASSERT_EQ(result.error, "");
    const Surfaces& s = result.surfaces;
    // A fraction of the chord, from the nose of the outline's spline.
    EXPECT_NEAR(std::hypot(s.upperX.back() - s.lowerX.back(), s.upperY.back() - s.lowerY.back()),
                gap.gap * chordFrameOf(base).length, 2e-7);
    // The nose hardly moves: the change falls off with x/c.
    EXPECT_NEAR(s.upperX.front(), base.upperX.front(), 1e-6);
    EXPECT_NEAR(s.upperY.front(), base.upperY.front(), 1e-6);
    // A surface takes half of the change in gap, tapered by x/c. The bound uses the largest gap
    // asked, 0.02, for all three cases: at x/c 0.01 it allows 0.0001.
    EXPECT_NEAR(s.upperY[3], base.upperY[3], 0.5 * 0.02 * base.upperX[3]);
  }
}

TEST(Operations, LeadingEdgeRadiusScalesTheNoseThicknessByItsRoot) {
  // On a symmetrical section the upper ordinate is the half thickness, so it can be checked
  // without measuring the camber line.
  const Surfaces base = sectionOf("0012");
  // The nose radius goes with the square of the thickness there, so a factor of 4 asks for twice
  // the thickness at the nose. The second value is the length over which this fades.
  const OperationResult result = scaleLeadingEdgeRadius(base, RadiusSetting{4.0, 0.1});
  ASSERT_EQ(result.error, "");
  // Half thickness times 1 - (1 - 2) exp(-x / 0.1): near the nose almost twice, far aft the
  // same.
  for (const std::size_t i : {2u, 10u, 90u}) {
    SCOPED_TRACE(i);
    const double x = base.upperX[i];
    // At x = 0.1 the factor is 1 + exp(-1), about 1.37; at x = 0.9 it is 1.0001, which leaves the
    // rear as it was.
    EXPECT_NEAR(result.surfaces.upperY[i], base.upperY[i] * (1.0 + std::exp(-x / 0.1)), 1e-6);
  }
}

TEST(Flap, TurnsTheFlapAboutTheHingeAndKeepsTheFixedPart) {
  const Surfaces base = sectionOf("2412");
  for (const double degrees : {10.0, -15.0, 30.0}) {
    SCOPED_TRACE(degrees);
    // The hinge stands at x/c 0.7. With true, the 0.5 is a share of the local thickness counted
    // from the lower surface; with false it would be a y/c.
    const FlapSetting flap{0.7, 0.5, true, degrees};
    const OperationResult result = deflectFlap(base, flap);
    ASSERT_EQ(result.error, "");
    const Surfaces& s = result.surfaces;
    // Both surfaces must end with the same number of points, whatever the turn does to the points
    // near the hinge.
    EXPECT_EQ(s.upperX.size(), s.lowerX.size());
    // The points ahead of the hinge stay; the trailing edge turns about the hinge.
    EXPECT_EQ(s.upperX[20], base.upperX[20]);
    // Compared exactly, without a tolerance: a point ahead of the hinge must not even be changed
    // by rounding.
    EXPECT_EQ(s.lowerY[20], base.lowerY[20]);
    const double r = degrees * 3.14159265358979 / 180.0;
    // The default chord frame leaves the points in the section's own coordinates, so the heights
    // read from this curve can be set against the surfaces directly.
    const OutlineCurve curve(toChordPoints(base, ChordFrame{}));
    // At x/c 0.7 this section spans about -0.0215 to 0.0518, so halfway up the hinge lies at about
    // 0.0151.
    const double hy = lowerYAt(curve, 0.7) + 0.5 * (upperYAt(curve, 0.7) - lowerYAt(curve, 0.7));
    const double dx = base.upperX.back() - 0.7, dy = base.upperY.back() - hy;
    // With y upwards, a positive angle turns clockwise. For 10 degrees an arm of about 0.3 lowers
    // the trailing edge by roughly 0.3 * sin(10 degrees) = 0.052.
    EXPECT_NEAR(s.upperX.back(), 0.7 + dx * std::cos(r) + dy * std::sin(r), 2e-7);
    EXPECT_NEAR(s.upperY.back(), hy - dx * std::sin(r) + dy * std::cos(r), 2e-7);
    // Positive is trailing edge down.
    EXPECT_EQ(s.upperY.back() < base.upperY.back(), degrees > 0.0);
  }
}

TEST(Flap, RefusesWhatTheGeometryDoesNotAllow) {
  const Surfaces base = sectionOf("2412");
  struct Case {
    // The third value decides how the second is read, and so which heights are refused: 0.2 as a
    // y/c lies above the section at x/c 0.7, while 0.5 as a share of the thickness lies inside it.
    FlapSetting flap;
    const char* message;
  };
  // Both ends of the ranges are tried: a hinge exactly at 0 is already outside, and -90 shows that
  // the limit of 89 degrees holds for upward turns as well.
  const Case cases[] = {
      {{1.2, 0.0, false, 10.0},
       "--flap: the hinge x/c must lie inside the section, between 0 and its trailing edge"},
      {{0.0, 0.0, false, 10.0},
       "--flap: the hinge x/c must lie inside the section, between 0 and its trailing edge"},
      {{0.7, 0.2, false, 10.0},
       "--flap: the hinge must lie inside the section: at x/c 0.7 it spans y/c -0.0215405 to "
       "0.0517779"},
      {{0.7, 0.5, true, 95.0},
       "--flap: a deflection of 95 degrees is beyond 89 either way, the most a plain flap turns"},
      {{0.7, 0.5, true, -90.0},
       "--flap: a deflection of -90 degrees is beyond 89 either way, the most a plain flap "
       "turns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The whole message is compared, with the measured span in it, so a change to the base section
    // or to the outline's spline shows here too.
    EXPECT_EQ(deflectFlap(base, c.flap).error, c.message);
  }
}

TEST(Operations, FixedOrderAndTheTurnBackToTheChord) {
  Operations operations;
  // From the hinge on the mean line at 0.75, 20 degrees take the trailing edge to about (0.985,
  // -0.086). The chord is then some 5 degrees off level and about 0.989 long, which gives the next
  // step something to put right.
  operations.flap = FlapSetting{0.75, 0.5, true, 20.0};
  // The return to the unit chord has to come after the flap. Done first, it would find a section
  // already level, and the flap would then leave the chord tilted and short.
  operations.toUnitChord = true;
  const OperationResult result = applyOperations(sectionOf("0012"), operations);
  ASSERT_EQ(result.error, "");
  // The frame is measured again from the finished surfaces, so the checks do not rely on what the
  // operation reports.
  const ChordFrame frame = chordFrameOf(result.surfaces);
  EXPECT_NEAR(frame.leadingEdge.x, 0.0, 1e-7);
  EXPECT_NEAR(frame.leadingEdge.y, 0.0, 1e-7);
  EXPECT_NEAR(frame.length, 1.0, 1e-6);
  // A sine of 0 means that the chord lies level.
  EXPECT_NEAR(frame.sine, 0.0, 1e-6);
}

}  // namespace
}  // namespace kestrel
