// The writers of the formats today's tools read, on a small hand-made section. Each file is read
// back by the program it is for in tests/program/readers_test.cpp.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "writer_test_support.h"
#include "writers/autocad_writer.h"
#include "writers/csv_writer.h"
#include "writers/dxf_writer.h"
#include "writers/gmsh_writer.h"
#include "writers/lednicer_writer.h"
#include "writers/openvsp_writer.h"
#include "writers/properties_writer.h"

namespace kestrel {
namespace {

using writertest::fivePointSection;

// Shared by the Lednicer and OpenVSP tests, whose files differ only in what stands before the
// points.
const char* const kUpperFromNose =
    " 0.0000000  0.0000000\n"
    " 0.0987654  0.0521234\n"
    " 0.4000000  0.0612347\n"
    " 0.7500000  0.0300012\n"
    " 1.0000000  0.0012600\n";
// The second station, 0.1012346, differs from the upper surface's 0.0987654, so a writer that
// paired the lower ordinates with the upper stations would fail. Unlike the older formats, these
// keep the 0 before the point of a negative number.
const char* const kLowerFromNose =
    " 0.0000000  0.0000000\n"
    " 0.1012346 -0.0500000\n"
    " 0.4000000 -0.0401236\n"
    " 0.7500000 -0.0150001\n"
    " 1.0000000 -0.0012600\n";

TEST(NewerFormats, CsvHoldsTheOutlineInSeligOrderWithItsUnit) {
  const FinishedSection section = fivePointSection();
  const std::string points =
      "1.0000000,0.0012600,0\n0.7500000,0.0300012,0\n0.4000000,0.0612347,0\n"
      "0.0987654,0.0521234,0\n0.0000000,0.0000000,0\n0.1012346,-0.0500000,0\n"
      "0.4000000,-0.0401236,0\n0.7500000,-0.0150001,0\n1.0000000,-0.0012600,0\n";
  EXPECT_EQ(writeCsv(section, {}), "x,y,z\n" + points);
  FormatOptions millimetres;
  millimetres.units = "mm";
  // The unit changes the column titles only; the coordinates are not scaled.
  EXPECT_EQ(writeCsv(section, millimetres), "x (mm),y (mm),z (mm)\n" + points);
}

TEST(NewerFormats, LednicerAndOpenVspGiveEachSurfaceFromTheNose) {
  FinishedSection section = fivePointSection();
  section.name = "NACA 2412";
  // Each surface counts its own nose point, so the two fives stand for ten lines of points
  // although the outline has nine distinct ones.
  EXPECT_EQ(writeLednicer(section, {}),
            std::string("NACA 2412\n5. 5.\n\n") + kUpperFromNose + "\n" + kLowerFromNose);
  EXPECT_EQ(writeOpenVspAirfoil(section, {}),
            std::string("DEMO GEOM AIRFOIL FILE\nNACA 2412\n0\tSym Flag (0 - No, 1 - Yes)\n"
                        "5\tNum Pnts Upper\n5\tNum Pnts Lower\n") +
                kUpperFromNose + "\n" + kLowerFromNose);
}

TEST(NewerFormats, ColumnsWidenForALargeChord) {
  FinishedSection section = fivePointSection();
  // Only the upper x values grow, which is enough to need three positions before the point.
  for (float& x : section.surfaces.upperX) x *= 150.0f;
  const std::string text = writeLednicer(section, {});
  EXPECT_NE(text.find("\n150.0000000  0.0012600\n"), std::string::npos) << text;
  // The older fixed fields would mark such a value with a percent sign, which a reader of this
  // format could not parse as a number.
  EXPECT_EQ(text.find('%'), std::string::npos);
}

// Counts the matches that do not overlap; a default-constructed sregex_iterator marks the end of
// the sequence.
std::size_t count(const std::string& text, const std::regex& pattern) {
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(NewerFormats, GmshGeometryHasEveryPointOneSplineAndTheFarfieldAsked) {
  const FinishedSection section = fivePointSection();
  // Matches a whole point statement: its number, x, y, a z of exactly 0 and a mesh size without a
  // sign.
  const std::regex point(R"(Point\(\d+\) = \{[-0-9.]+, [-0-9.]+, 0, [0-9.]+\};)");
  const std::string plain = writeGmshGeometry(section, {});
  // Nine outline points, the spline through them all, the line across the trailing edge.
  EXPECT_EQ(count(plain, point), 9u);
  EXPECT_NE(plain.find("Spline(1) = {1, 2, 3, 4, 5, 6, 7, 8, 9};\nLine(2) = {9, 1};\n"
                       "Curve Loop(1) = {1, 2};\n"),
            std::string::npos)
      << plain;
  // With no farfield asked for there is no outer boundary, so the geometry stops at the airfoil's
  // own loop.
  EXPECT_EQ(plain.find("Plane Surface"), std::string::npos);
  // The default size is a fiftieth of the chord; at the nose the spacing is finer.
  EXPECT_NE(plain.find("Point(1) = {1.0000000, 0.0012600, 0, 0.0200000};"), std::string::npos);

  FormatOptions circle;
  // In order: the mesh size at the trailing edge, the farfield distance and whether the farfield
  // is a box.
  circle.mesh = {0.01f, 20.0f, false};
  const std::string withCircle = writeGmshGeometry(section, circle);
  EXPECT_EQ(count(withCircle, point), 14u);  // four on the circle and its centre
  // Each of the four arcs names point 14, the last one, as its centre: nine on the outline, 10 to
  // 13 on the circle, then the centre.
  EXPECT_EQ(count(withCircle, std::regex(R"(Circle\(\d+\) = \{\d+, 14, \d+\};)")), 4u);
  // The circle is centred on mid-chord, so its first point lies at x = 0.5 + 20 = 20.5.
  EXPECT_NE(withCircle.find("Point(10) = {20.5000000, 0.0000000, 0"), std::string::npos);
  // Gmsh takes the first loop as the outer boundary and those after it as holes, so the farfield
  // loop 2 has to come before the airfoil loop 1.
  EXPECT_NE(withCircle.find("Plane Surface(1) = {2, 1};"), std::string::npos);
  EXPECT_NE(withCircle.find("Point(1) = {1.0000000, 0.0012600, 0, 0.0100000};"), std::string::npos);

  FormatOptions box = circle;
  box.mesh.box = true;
  const std::string withBox = writeGmshGeometry(section, box);
  // A box needs its four corners but no centre: 9 + 4 = 13.
  EXPECT_EQ(count(withBox, point), 13u);
  // The four sides of the box and the line across the trailing edge.
  EXPECT_EQ(count(withBox, std::regex(R"(Line\(\d+\) = \{\d+, \d+\};)")), 5u);
  // The first corner is the lower right one, 20 from mid-chord in both x and y.
  EXPECT_NE(withBox.find("Point(10) = {20.5000000, -20.0000000, 0"), std::string::npos);
}

TEST(NewerFormats, AClosedTrailingEdgeIsOnePoint) {
  FinishedSection section = fivePointSection();
  // Both surfaces now end at (1, 0). Written twice, that point would leave a line of no length
  // across the trailing edge.
  section.surfaces.upperY.back() = section.surfaces.lowerY.back() = 0.0f;
  const std::string geometry = writeGmshGeometry(section, {});
  EXPECT_NE(geometry.find("Spline(1) = {1, 2, 3, 4, 5, 6, 7, 8};\nLine(2) = {8, 1};"),
            std::string::npos);
  EXPECT_NE(writeDxf(section, {}).find("LWPOLYLINE\n  5\n"), std::string::npos);
  // Group 90 is the vertex count and a 1 in group 70 marks the polyline as closed, so the eight
  // vertices need no repeated first point.
  EXPECT_NE(writeDxf(section, {}).find(" 90\n8\n 70\n1\n"), std::string::npos);
}

TEST(NewerFormats, DxfNamesTheUnitAndHoldsThePolylineChordAndSpline) {
  const struct {
    const char* units;
    // The values DXF defines for $INSUNITS; 0 means that the drawing has no unit.
    int code;
  } units[] = {{"", 0}, {"in", 1}, {"mm", 4}, {"cm", 5}, {"m", 6}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.units);
    FormatOptions options;
    options.units = u.units;
    const std::string text = writeDxf(fivePointSection(), options);
    EXPECT_NE(text.find("$INSUNITS\n 70\n" + std::to_string(u.code) + "\n"), std::string::npos);
    EXPECT_EQ(dxfUnitCode(u.units), u.code);
    // Without the option the file holds no spline entity. The group 5 line in the search text
    // keeps it from matching the bare word elsewhere.
    EXPECT_EQ(text.find("SPLINE\n  5"), std::string::npos);
  }
  FormatOptions spline;
  spline.dxfSpline = true;
  const std::string text = writeDxf(fivePointSection(), spline);
  EXPECT_NE(text.find("  0\nSPLINE\n"), std::string::npos);
  EXPECT_NE(text.find(" 74\n9\n"), std::string::npos);  // a fit point for each outline point
  EXPECT_TRUE(text.ends_with("  0\nEOF\n"));
}

TEST(NewerFormats, ScriptSplineRunsRoundTheNoseInPlaceOfThePolylines) {
  FormatOptions options;
  options.scriptSpline = true;
  // AutoCAD reads a blank in a script as Enter. The one after "1,0" ends the LINE command and the
  // one before LIMITS ON ends the entry of spline points, so neither may be trimmed.
  EXPECT_EQ(writeAutocadScript(fivePointSection(), options),
            writertest::crLfText({"LIMITS OFF", "POINT 0,0", "LINE 0,0 1,0 ", "SPLINE",
                                  "1.0000000,0.0012600", "0.7500000,0.0300012", "0.4000000,0.0612347",
                                  "0.0987654,0.0521234", "0.0000000,0.0000000", "0.1012346,-.0500000",
                                  "0.4000000,-.0401236", "0.7500000,-.0150001", "1.0000000,-.0012600",
                                  " LIMITS ON"}));
}

TEST(NewerFormats, PropertiesJsonNamesTheSectionAndHoldsItsMeasures) {
  FinishedSection section = fivePointSection();
  section.name = "NACA 2412";
  section.family = "NACA 4-digit";
  section.digits = {2, 4, 12};
  FormatOptions options;
  options.settings = {{"frame", std::string("naca")}, {"points", 5.0f}, {"redistribution", true}};
  options.units = "mm";
  const nlohmann::json plain = nlohmann::json::parse(writePropertiesJson(section, options));
  EXPECT_EQ(plain["designation"], "NACA 2412");
  EXPECT_EQ(plain["family"], "NACA 4-digit");
  EXPECT_EQ(plain["digits"], nlohmann::json({2, 4, 12}));
  // The json library compares numbers by value, so the setting 5.0f equals the integer 5 here.
  EXPECT_EQ(plain["settings"], nlohmann::json({{"frame", "naca"}, {"points", 5}, {"redistribution", true}}));
  EXPECT_EQ(plain["units"], "mm");
  // Measured afresh from the same surfaces. The exact comparisons below hold only if the numbers
  // are written with enough digits to read back as the same float.
  const SectionProperties measured = measureSection(section.surfaces);
  EXPECT_EQ(plain["properties"]["thickness_ratio"].get<float>(), measured.thicknessRatio);
  EXPECT_EQ(plain["properties"]["area"].get<float>(), measured.area);
  EXPECT_EQ(plain["properties"]["upper_points"], 5);
  EXPECT_FALSE(plain.contains("upper"));

  options.withPoints = true;
  const nlohmann::json full = nlohmann::json::parse(writePropertiesJson(section, options));
  // Asking for the points adds to the file and must leave the measures unchanged.
  EXPECT_EQ(full["properties"], plain["properties"]);
  ASSERT_EQ(full["lower"].size(), 5u);
  // The indices are the point counted from the nose, then 0 for x or 1 for y; upper[4] below is
  // therefore the trailing edge.
  EXPECT_EQ(full["lower"][1][0].get<float>(), 0.1012346f);
  EXPECT_EQ(full["lower"][1][1].get<float>(), -0.05f);
  EXPECT_EQ(full["upper"][4][1].get<float>(), 0.00126f);
}

TEST(NewerFormats, PropertiesLineReadsAsASentence) {
  SectionProperties p;
  // Thickness and camber are stored as fractions of the chord and printed as percentages, so 0.12
  // becomes 12.00 %; the positions stay fractions.
  p.thicknessRatio = 0.12f;
  p.thicknessPosition = 0.3f;
  p.maxCamber = 0.02f;
  p.camberPosition = 0.4f;
  p.leadingEdgeRadius = 0.0158f;
  p.trailingEdgeThickness = 0.00252f;
  p.trailingEdgeAngle = 15.98f;
  p.area = 0.0821f;
  p.upperPoints = p.lowerPoints = 100;
  EXPECT_EQ(propertiesLine(p),
            "thickness 12.00 % at x/c 0.300, camber 2.00 % at x/c 0.400, leading-edge radius "
            "0.0158, trailing edge 0.00252 thick at 15.98 degrees, area 0.0821, 100 upper and "
            "100 lower points");
}

}  // namespace
}  // namespace kestrel
