// The CAD files as OpenCASCADE's own readers read them back: one valid solid whose volume is
// the integral of the section areas along the span, whose bounding box is the placed
// sections'; a section's planar face; the STL closed and holding the solid's volume.
#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cad/cad_shapes.h"
#include "cad_read_back.h"
#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "engine/engine.h"

namespace kestrel {
namespace {

using testing::areaOf;
using testing::boxOf;
using testing::countOf;
using testing::volumeOf;

struct Station {
  const char* section;
  float span, chord, twist = 0.0f, dx = 0.0f, dz = 0.0f;
};

SpanSection placed(const Station& station, std::size_t points = 100, TrailingEdge edge = {}) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(station.section);
  SectionRequest request;
  request.family = parsed->family;
  request.digits = parsed->digits;
  request.stations.count = points;
  request.trailingEdge = edge;
  request.placement = {station.chord, station.twist, 0.25f, station.dx, station.dz};
  request.format = formatByName("json");
  request.writeText = false;
  EngineResult result = runEngine(request);
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  return {std::move(result.section.surfaces), station.span, station.chord, station.section};
}

std::vector<SpanSection> placedWing(const std::vector<Station>& stations,
                                    std::size_t points = 100) {
  std::vector<SpanSection> sections;
  for (const Station& s : stations) sections.push_back(placed(s, points));
  return sections;
}

/// The area the section's points enclose (the shoelace formula round the closed polygon).
double polygonArea(const Surfaces& s) {
  std::vector<std::pair<double, double>> loop;
  for (std::size_t i = s.size(); i-- > 0;) loop.emplace_back(s.upperX[i], s.upperY[i]);
  for (std::size_t i = 1; i < s.size(); ++i) loop.emplace_back(s.lowerX[i], s.lowerY[i]);
  double twice = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const auto& [x0, y0] = loop[i];
    const auto& [x1, y1] = loop[(i + 1) % loop.size()];
    twice += x0 * y1 - x1 * y0;
  }
  return std::fabs(twice) / 2.0;
}

/// A file of the test's own in the scratch folder, removed first.
std::string scratchPath(const std::string& name) {
  const std::string path = ::testing::TempDir() + "kestrel-cad-" + name;
  std::remove(path.c_str());
  return path;
}

TopoDS_Shape readBack(CadFormat format, const std::string& path) {
  return format == CadFormat::Step ? testing::readStepFile(path) : testing::readIgesFile(path);
}

/// The area of the solid's planar end face at the span position.
double endFaceArea(const TopoDS_Shape& solid, double span) {
  for (TopExp_Explorer e(solid, TopAbs_FACE); e.More(); e.Next()) {
    double box[6];
    boxOf(e.Current()).Get(box[0], box[1], box[2], box[3], box[4], box[5]);
    if (std::fabs(box[1] - span) < 1e-6 && std::fabs(box[4] - span) < 1e-6) {
      return areaOf(e.Current());
    }
  }
  return 0.0;
}

// Two sections of one family whose chord varies linearly along the span, each the other
// scaled about its leading edge (and moved alike: sweep, dihedral and a twist both share):
// the section at the fraction t of the span L is the root's scaled by
// c(t) = c0 + (c1 - c0) t, so its area is A0 (c(t) / c0)^2, and the ruled loft, whose lines
// join like points, holds exactly
//   V = integral of A dy = L (A0 + sqrt(A0 A1) + A1) / 3,
// A0 and A1 the areas of its end faces (the sections' curves bulge beyond the polygons of
// their points by about a thousandth: the faces are the sections the solid holds).
TEST(CadFiles, RuledLoftOfOneFamilyWithLinearChordHoldsTheIntegralOfItsSectionAreas) {
  const struct {
    const char* what;
    Station root, tip;
  } cases[] = {
      {"taper", {"0012", 0.0f, 1.0f}, {"0012", 5.0f, 0.6f}},
      {"sweep and dihedral", {"2412", 0.0f, 1.0f}, {"2412", 5.0f, 0.6f, 0.0f, 0.3f, 0.2f}},
      {"one twist for both", {"4415", 1.0f, 2.0f, 3.0f}, {"4415", 9.0f, 0.5f, 3.0f, 1.0f}},
  };
  for (const auto& c : cases) {
    for (CadFormat format : {CadFormat::Step, CadFormat::Iges}) {
      SCOPED_TRACE(std::string(c.what) + (format == CadFormat::Step ? " step" : " iges"));
      const std::vector<SpanSection> wing = placedWing({c.root, c.tip}, 200);
      const std::string path = scratchPath("ruled");
      ASSERT_EQ(writeWingCad(wing, format, {}, path), "");
      const TopoDS_Shape shape = readBack(format, path);
      ASSERT_FALSE(shape.IsNull());
      EXPECT_EQ(countOf(shape, TopAbs_SOLID), 1);
      EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
      const double a0 = endFaceArea(shape, c.root.span), a1 = endFaceArea(shape, c.tip.span);
      EXPECT_NEAR(a0 / polygonArea(wing[0].surfaces), 1.0, 1e-3);
      EXPECT_NEAR(a1 / polygonArea(wing[1].surfaces), 1.0, 1e-3);
      const double span = c.tip.span - c.root.span;
      const double expected = span * (a0 + std::sqrt(a0 * a1) + a1) / 3.0;
      EXPECT_NEAR(volumeOf(shape) / expected, 1.0, 1e-4) << volumeOf(shape) << " " << expected;
      ::testing::Test::RecordProperty(std::string(c.what) + " volume",
                                      std::to_string(volumeOf(shape)));
    }
  }
}

TEST(CadFiles, TheSolidsBoundingBoxIsThePlacedSections) {
  // A tapered, twisted, swept wing with dihedral, of two families.
  const std::vector<SpanSection> wing = placedWing({{"2412", 0.0f, 1.0f},
                                                    {"2412", 2.5f, 0.8f, -1.0f, 0.1f, 0.05f},
                                                    {"0012", 5.0f, 0.6f, -2.0f, 0.3f, 0.2f}});
  double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
  for (const SpanSection& s : wing) {
    for (const auto* xs : {&s.surfaces.upperX, &s.surfaces.lowerX}) {
      for (float x : *xs)
        low[0] = std::min<double>(low[0], x), high[0] = std::max<double>(high[0], x);
    }
    for (const auto* ys : {&s.surfaces.upperY, &s.surfaces.lowerY}) {
      for (float y : *ys)
        low[2] = std::min<double>(low[2], y), high[2] = std::max<double>(high[2], y);
    }
    low[1] = std::min<double>(low[1], s.span);
    high[1] = std::max<double>(high[1], s.span);
  }
  for (CadFormat format : {CadFormat::Step, CadFormat::Iges}) {
    SCOPED_TRACE(format == CadFormat::Step ? "step" : "iges");
    const std::string path = scratchPath("box");
    ASSERT_EQ(writeWingCad(wing, format, {}, path), "");
    const TopoDS_Shape shape = readBack(format, path);
    ASSERT_EQ(countOf(shape, TopAbs_SOLID), 1);
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
    double box[6];
    boxOf(shape).Get(box[0], box[1], box[2], box[3], box[4], box[5]);
    // The curves pass through the points; between them, round the leading edge, they stray
    // beyond the foremost point by some hundred-thousandths of the chord.
    for (int axis = 0; axis < 3; ++axis) {
      SCOPED_TRACE(axis);
      EXPECT_NEAR(box[axis], low[axis], 1e-4);
      EXPECT_NEAR(box[axis + 3], high[axis], 1e-4);
    }
  }
}

TEST(CadFiles, SmoothLoftIsOneValidSolidCloseToTheRuledOne) {
  const std::vector<SpanSection> wing = placedWing({{"2412", 0.0f, 1.0f},
                                                    {"2412", 2.5f, 0.8f, -1.0f, 0.1f, 0.05f},
                                                    {"0012", 5.0f, 0.6f, -2.0f, 0.3f, 0.2f}});
  double volumes[2];
  for (LoftKind loft : {LoftKind::Ruled, LoftKind::Smooth}) {
    CadOptions options;
    options.loft = loft;
    const std::string path = scratchPath("loft");
    ASSERT_EQ(writeWingCad(wing, CadFormat::Step, options, path), "");
    const TopoDS_Shape shape = testing::readStepFile(path);
    ASSERT_EQ(countOf(shape, TopAbs_SOLID), 1);
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
    volumes[static_cast<int>(loft)] = volumeOf(shape);
  }
  // Through the same three sections: the smooth loft bulges a little between them.
  EXPECT_NEAR(volumes[1] / volumes[0], 1.0, 0.01);
  EXPECT_NE(volumes[1], volumes[0]);
}

TEST(CadFiles, StlIsClosedAndHoldsTheSolidsVolumeWithinItsTolerance) {
  const std::vector<SpanSection> wing =
      placedWing({{"2412", 0.0f, 1.0f}, {"0012", 5.0f, 0.6f, -2.0f, 0.3f, 0.2f}});
  const std::string step = scratchPath("stl.step");
  ASSERT_EQ(writeWingCad(wing, CadFormat::Step, {}, step), "");
  const TopoDS_Shape solid = testing::readStepFile(step);
  const double volume = volumeOf(solid);
  std::size_t coarser = 0;
  for (double tolerance : {0.004, 0.001, 0.0005}) {
    SCOPED_TRACE(tolerance);
    CadOptions options;
    options.stlTolerance = tolerance;
    const std::string path = scratchPath("wing.stl");
    ASSERT_EQ(writeWingCad(wing, CadFormat::Stl, options, path), "");
    const std::vector<testing::Triangle> triangles = testing::readBinaryStl(path);
    ASSERT_FALSE(triangles.empty());
    EXPECT_EQ(testing::openOrMisorientedEdges(triangles), 0);
    // No triangle lies farther from the surface than the tolerance of the smallest chord.
    EXPECT_NEAR(testing::enclosedVolume(triangles), volume, tolerance * 0.6 * areaOf(solid));
    EXPECT_GT(triangles.size(), coarser);
    coarser = triangles.size();
  }
}

TEST(CadFiles, OneSectionIsItsCurveAndThePlanarFaceItBounds) {
  const struct {
    const char* what;
    Station station;
    TrailingEdge edge;
    int edges;
  } cases[] = {
      {"blunt trailing edge: the curve and a line", {"2412", 0.0f, 1.0f}, {}, 2},
      {"closed: one curve, a corner", {"0012", 0.0f, 1.0f}, {TrailingEdge::Kind::Closed, 0.0f}, 1},
      {"placed", {"23012", 0.0f, 250.0f, 5.0f, 10.0f, -3.0f}, {}, 2},
  };
  for (const auto& c : cases) {
    for (CadFormat format : {CadFormat::Step, CadFormat::Iges}) {
      SCOPED_TRACE(std::string(c.what) + (format == CadFormat::Step ? " step" : " iges"));
      const SpanSection section = placed(c.station, 100, c.edge);
      const std::string path = scratchPath("section");
      ASSERT_EQ(writeSectionCad(section.surfaces, format, {}, path), "");
      const TopoDS_Shape shape = readBack(format, path);
      ASSERT_EQ(countOf(shape, TopAbs_FACE), 1);
      EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
      EXPECT_EQ(countOf(shape, TopAbs_EDGE), c.edges);
      TopExp_Explorer face(shape, TopAbs_FACE);
      EXPECT_EQ(BRepAdaptor_Surface(TopoDS::Face(face.Current())).GetType(), GeomAbs_Plane);
      // The curve bulges beyond the polygon of its 100 points a surface by about a thousandth.
      const double bulge = areaOf(shape) / polygonArea(section.surfaces) - 1.0;
      EXPECT_GT(bulge, 0.0);
      EXPECT_LT(bulge, 2.5e-3);
      double box[6];
      boxOf(shape).Get(box[0], box[1], box[2], box[3], box[4], box[5]);
      const auto& s = section.surfaces;
      const double chord = c.station.chord;
      EXPECT_NEAR(box[0],
                  std::min(*std::min_element(s.upperX.begin(), s.upperX.end()),
                           *std::min_element(s.lowerX.begin(), s.lowerX.end())),
                  1e-4 * chord);
      EXPECT_NEAR(box[4], *std::max_element(s.upperY.begin(), s.upperY.end()), 1e-4 * chord);
      EXPECT_NEAR(box[2], 0.0, 1e-7);
      EXPECT_NEAR(box[5], 0.0, 1e-7);
    }
  }
}

TEST(CadFiles, TheUnitIsNamedAndTheNumbersKept) {
  const struct {
    const char* units;
    double millimetres;  ///< in one unit
    const char* named;   ///< in the STEP file
  } cases[] = {
      {"", 1.0, "SI_UNIT(.MILLI.,.METRE.)"},
      {"mm", 1.0, "SI_UNIT(.MILLI.,.METRE.)"},
      {"cm", 10.0, "SI_UNIT(.CENTI.,.METRE.)"},
      {"m", 1000.0, "SI_UNIT($,.METRE.)"},
      {"in", 25.4, "'INCH'"},
  };
  const SpanSection section = placed({"0012", 0.0f, 2.0f});
  for (const auto& c : cases) {
    for (CadFormat format : {CadFormat::Step, CadFormat::Iges}) {
      SCOPED_TRACE(std::string(c.units) + (format == CadFormat::Step ? " step" : " iges"));
      CadOptions options;
      options.units = c.units;
      const std::string path = scratchPath("units");
      ASSERT_EQ(writeSectionCad(section.surfaces, format, options, path), "");
      if (format == CadFormat::Step) {
        std::string text;
        FILE* file = std::fopen(path.c_str(), "r");
        ASSERT_NE(file, nullptr);
        for (int ch; (ch = std::fgetc(file)) != EOF;) text += static_cast<char>(ch);
        std::fclose(file);
        EXPECT_NE(text.find(c.named), std::string::npos);
      }
      // Read back in millimetres: the chord of 2 units.
      double box[6];
      boxOf(readBack(format, path)).Get(box[0], box[1], box[2], box[3], box[4], box[5]);
      EXPECT_NEAR((box[3] - box[0]) / c.millimetres, 2.0, 1e-5);
    }
  }
}

TEST(CadFiles, ASectionThatCannotBeMadeIsNamed) {
  std::vector<SpanSection> wing = placedWing({{"0012", 0.0f, 1.0f}, {"0012", 1.0f, 1.0f}});
  Surfaces& flat = wing[1].surfaces;
  std::fill(flat.upperY.begin(), flat.upperY.end(), 0.0f);
  std::fill(flat.lowerY.begin(), flat.lowerY.end(), 0.0f);
  std::fill(flat.upperX.begin(), flat.upperX.end(), 0.5f);
  std::fill(flat.lowerX.begin(), flat.lowerX.end(), 0.5f);
  wing[1].label = "line 7 (0012)";
  const std::string path = scratchPath("flat");
  EXPECT_EQ(writeWingCad(wing, CadFormat::Step, {}, path),
            "line 7 (0012): its points enclose no area");
  EXPECT_EQ(std::fopen(path.c_str(), "r"), nullptr);
  EXPECT_EQ(writeSectionCad(flat, CadFormat::Iges, {}, path),
            "the section cannot be made: its points enclose no area");
}

}  // namespace
}  // namespace kestrel
