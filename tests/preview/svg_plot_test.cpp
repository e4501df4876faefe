// The SVG drawing of a small hand-made section, read back with a real XML parser.
#include "preview/svg_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "../program/program_runner.h"
#include "../program/xml_query.h"

namespace kestrel {
namespace {

using testing::xpathValue;

// Each surface runs from the leading to the trailing edge, and both use the same x values, so the
// mean line can be worked out by hand: at x = 0.5 it is (0.0625 - 0.05) / 2 = 0.00625, and at x =
// 1 the two ordinates cancel to 0.
FinishedSection cambered() {
  FinishedSection section;
  section.designation = " 2412";
  section.name = "NACA 2412";
  section.surfaces.upperX = {0.0f, 0.5f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.0625f, 0.00126f};
  section.surfaces.lowerX = {0.0f, 0.5f, 1.0f};
  section.surfaces.lowerY = {0.0f, -0.05f, -0.00126f};
  return section;
}

class SvgPlot : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so every one reads a newly written drawing. A skip or a
  // failed assertion here keeps the test body from running.
  void SetUp() override {
    if (!testing::xmllintInstalled()) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is missing";
    path_ = testing::makeScratchFolder() + "/section.svg";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the parser reads it.
    std::ofstream(path_) << svgPlot(cambered());
    ASSERT_EQ(testing::xmlErrors(path_), "");
  }

  // The placeholder keeps a query that gave no value apart from one that gave an empty string.
  std::string value(const std::string& expression) {
    return xpathValue(path_, expression).value_or("(no value)");
  }

  std::string path_;
};

// Elements are matched by local-name() because SVG elements are in a namespace, and a plain name
// in XPath 1.0 matches only elements in none.
constexpr const char* kOutline = "//*[local-name()=\"polygon\"][@id=\"outline\"]";

TEST_F(SvgPlot, IsAnSvgElevenDocument) {
  EXPECT_EQ(value("namespace-uri(/*)"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(value("local-name(/*)"), "svg");
  EXPECT_EQ(value("string(/*/@version)"), "1.1");
  // The page is as large as its view box, so nothing is stretched.
  EXPECT_EQ(value("concat(\"0 0 \", /*/@width, \" \", /*/@height)"), value("string(/*/@viewBox)"));
}

TEST_F(SvgPlot, OutlineHoldsThePointsInSeligOrderUnderOneUniformScale) {
  // The upper surface is written backwards from the trailing edge, then the lower one forwards.
  // The shared leading edge appears once, so 3 + 3 points become 5.
  EXPECT_EQ(value(std::string("string(") + kOutline + "/@points)"),
            "1.0000000,0.0012600 0.5000000,0.0625000 0.0000000,0.0000000 "
            "0.5000000,-0.0500000 1.0000000,-0.0012600");
  std::istringstream matrix(
      value(std::string("substring-after(") + kOutline + "/../@transform, \"matrix(\")"));
  // The starting values fail the checks below, so a missing or unreadable transform cannot pass: a
  // would stay at or become 0, which is not above 100.
  double a = 0, b = 1, c = 1, d = 0;
  matrix >> a >> b >> c >> d;
  EXPECT_GT(a, 100.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 0.0);
  // y upwards at the same scale as x: true proportions.
  EXPECT_EQ(d, -a);
}

TEST_F(SvgPlot, ChordLineScaleAndNameAreShown) {
  const std::string chord = "//*[local-name()=\"line\"][@id=\"chord\"]";
  EXPECT_EQ(value("concat(" + chord + "/@x1, \" \", " + chord + "/@y1, \" \", " + chord +
                  "/@x2, \" \", " + chord + "/@y2)"),
            "0 0 1 0");
  // The chord is drawn in the outline's own units.
  EXPECT_EQ(value("count(" + chord + "/.." + "/*[@id=\"outline\"])"), "1");
  const struct {
    const char* label;
  } scale[] = {{"0"}, {"0.25"}, {"0.5"}, {"0.75"}, {"1"}, {"x/c"}};
  // A count of exactly 1 catches a repeated label as well as a missing one.
  for (const auto& s : scale) {
    SCOPED_TRACE(s.label);
    EXPECT_EQ(value(std::string("count(//*[@id=\"x-scale\"]/*[local-name()=\"text\"]"
                                "[normalize-space()=\"") +
                    s.label + "\"])"),
              "1");
  }
  EXPECT_EQ(value("count(//*[local-name()=\"text\"][.=\"NACA 2412\"])"), "1");
  EXPECT_EQ(value("string(//*[local-name()=\"title\"])"), "NACA 2412");
}

TEST_F(SvgPlot, YScaleStepsOverTheSectionsHeight) {
  // From -0.05 to 0.0625: steps of 0.05, each with a tick and a label.
  const std::string labels = "//*[@id=\"y-scale\"]//*[local-name()=\"text\"]";
  // The multiples of 0.05 within the section's height are -0.05, 0 and 0.05; the next, 0.1, lies
  // above the top at 0.0625.
  EXPECT_EQ(value("count(" + labels + ")"), "3");
  for (const char* label : {"-0.05", "0", "0.05"}) {
    SCOPED_TRACE(label);
    EXPECT_EQ(value("count(" + labels + "[.=\"" + label + "\"])"), "1");
  }
  // With the default options no mean line is drawn.
  EXPECT_EQ(value("count(//*[@id=\"mean-line\"])"), "0");
}

// Stands outside the fixture because SetUp draws with the default options.
TEST(SvgPlotMeanLine, DrawnHalfwayBetweenTheSurfacesWhenAsked) {
  if (!testing::xmllintInstalled()) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is missing";
  const std::string path = testing::makeScratchFolder() + "/mean.svg";
  std::ofstream(path) << svgPlot(cambered(), SvgOptions{true});
  ASSERT_EQ(testing::xmlErrors(path), "");
  const std::string line = "//*[local-name()=\"polyline\"][@id=\"mean-line\"]";
  EXPECT_EQ(xpathValue(path, "string(" + line + "/@points)").value_or(""),
            "0.0000000,0.0000000 0.5000000,0.0062500 1.0000000,0.0000000");
  // In the outline's own units, under its transform.
  EXPECT_EQ(xpathValue(path, "count(" + line + "/../*[@id=\"outline\"])").value_or(""), "1");
}

// Sections of any size and place are drawn whole: valid SVG, every number a number (no field
// overflow), the page of a sensible size, and the outline's points, read back from where the
// drawing writes them from, the section's own.
TEST(SvgPlotPlaced, AnySizeAndOffsetIsDrawnWithEveryPoint) {
  if (!testing::xmllintInstalled()) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is missing";
  const struct {
    const char* label;
    double scale, dx, dy;
  } cases[] = {
      {"a chord of 1000", 1000.0, 0.0, 0.0},
      {"a chord of 100", 100.0, 0.0, 0.0},
      {"offset 100,0", 1.0, 100.0, 0.0},
      {"offset 1e7,-3", 1.0, 1e7, -3.0},
      {"a chord of 1e-8", 1e-8, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FinishedSection section = cambered();
    Surfaces& s = section.surfaces;
    // The sum is formed in double and then narrowed to float. Near 1e7 neighbouring floats are 1
    // apart, so x = 0.5 becomes 10000000 rather than 10000000.5. The comparison below therefore
    // uses these stored values, not the exact ones.
    for (auto* xs : {&s.upperX, &s.lowerX}) {
      for (float& x : *xs) x = static_cast<float>(x * c.scale + c.dx);
    }
    for (auto* ys : {&s.upperY, &s.lowerY}) {
      for (float& y : *ys) y = static_cast<float>(y * c.scale + c.dy);
    }
    const std::string path = testing::makeScratchFolder() + "/placed.svg";
    const std::string svg = svgPlot(section);
    std::ofstream(path) << svg;
    ASSERT_EQ(testing::xmlErrors(path), "");
    const auto value = [&](const std::string& expression) {
      return xpathValue(path, expression).value_or("");
    };
    const double width = std::stod(value("string(/*/@width)"));
    EXPECT_GE(width, 400.0);
    EXPECT_LE(width, 1700.0);
    // The origin the points are written from, when it is not (0, 0).
    double originX = 0.0, originY = 0.0;
    const std::string desc = value("string(//*[local-name()=\"desc\"])");
    // An empty description leaves the origin at (0, 0); otherwise its wording must match the
    // format up to both numbers.
    if (!desc.empty()) {
      ASSERT_EQ(std::sscanf(desc.c_str(), "The outline's points are written from the point (%lf, %lf)",
                            &originX, &originY), 2) << desc;
    }
    std::istringstream points(value(std::string("string(") + kOutline + "/@points)"));
    // The expected points in the outline's order: upper surface from the trailing edge to the
    // nose, then the lower one without its first point.
    const std::vector<float> xs = {s.upperX[2], s.upperX[1], s.upperX[0], s.lowerX[1], s.lowerX[2]};
    const std::vector<float> ys = {s.upperY[2], s.upperY[1], s.upperY[0], s.lowerY[1], s.lowerY[2]};
    for (std::size_t i = 0; i < xs.size(); ++i) {
      double x = 0, y = 0;
      char comma = 0;
      ASSERT_TRUE(points >> x >> comma >> y) << i;
      // The absolute part grows with chords above 1 and the relative part with the coordinate: for
      // a chord of 1000, x = 1000 may differ by 1e-3 + 1e-4.
      const double tolerance = 1e-6 * std::max(1.0, c.scale);
      EXPECT_NEAR(x + originX, xs[i], tolerance + 1e-7 * std::fabs(xs[i]));
      EXPECT_NEAR(y + originY, ys[i], tolerance + 1e-7 * std::fabs(ys[i]));
    }
  }
}

}  // namespace
}  // namespace kestrel
