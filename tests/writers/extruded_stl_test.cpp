// The extruded section's STL: a closed, consistently turned solid whose volume is the section's
// area times the span, for sections of several families, open and sharp trailing edges and a
// deflected flap; read by admesh as one part; and the refusals.
#include "writers/extruded_stl.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../program/command_runner.h"
#include "../program/program_runner.h"
#include "catalogue/options.h"
#include "engine/engine.h"
#include "writer_test_support.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

using Vertex = std::array<float, 3>;

struct Facet {
  Vertex normal;
  std::array<Vertex, 3> corners;
};

/// The facets of a binary STL, read as any reader reads them (little-endian fields).
std::vector<Facet> readBinaryStl(const std::string& bytes) {
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int b = 3; b >= 0; --b) value = (value << 8) | static_cast<unsigned char>(bytes[at + b]);
    return value;
  };
  const auto vertex = [&](std::size_t at) {
    return Vertex{std::bit_cast<float>(word(at)), std::bit_cast<float>(word(at + 4)),
                  std::bit_cast<float>(word(at + 8))};
  };
  EXPECT_GE(bytes.size(), 84u);
  const std::uint32_t count = word(80);
  EXPECT_EQ(bytes.size(), 84u + 50u * count);
  std::vector<Facet> facets;
  for (std::size_t i = 0; i < count && 84 + 50 * (i + 1) <= bytes.size(); ++i) {
    const std::size_t at = 84 + 50 * i;
    facets.push_back({vertex(at), {vertex(at + 12), vertex(at + 24), vertex(at + 36)}});
  }
  return facets;
}

std::array<double, 3> minus(const Vertex& a, const Vertex& b) {
  return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}

std::array<double, 3> crossOf(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

/// The signed volume the facets enclose (positive when they face outward).
double signedVolume(const std::vector<Facet>& facets) {
  double six = 0.0;
  for (const Facet& f : facets) {
    const auto& [a, b, c] = f.corners;
    const std::array<double, 3> bc = crossOf({b[0], b[1], b[2]}, {c[0], c[1], c[2]});
    six += a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2];
  }
  return six / 6.0;
}

/// Checks that each directed edge is used once and its reverse once (so each edge is shared by
/// exactly two facets, turned the same way), that no facet is degenerate and that each stored
/// normal is the unit normal of its corners' turn.
void expectClosedAndConsistent(const std::vector<Facet>& facets) {
  std::map<std::pair<Vertex, Vertex>, int> directed;
  for (const Facet& f : facets) {
    for (int k = 0; k < 3; ++k) ++directed[{f.corners[k], f.corners[(k + 1) % 3]}];
    const std::array<double, 3> n = crossOf(minus(f.corners[1], f.corners[0]),
                                            minus(f.corners[2], f.corners[0]));
    const double size = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    ASSERT_GT(size, 0.0) << "a degenerate facet";
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(f.normal[k], n[k] / size, 1e-5);
  }
  int open = 0, repeated = 0;
  for (const auto& [edge, uses] : directed) {
    if (uses != 1) ++repeated;
    const auto back = directed.find({edge.second, edge.first});
    if (back == directed.end() || back->second != 1) ++open;
  }
  EXPECT_EQ(repeated, 0) << "directed edges used more than once";
  EXPECT_EQ(open, 0) << "edges without exactly one reversed partner";
}

/// The corners of the near end cap.
std::size_t nearCorners(const std::vector<Facet>& facets) {
  std::set<Vertex> corners;
  for (const Facet& f : facets) {
    for (const Vertex& v : f.corners) {
      if (v[2] == 0.0f) corners.insert(v);
    }
  }
  return corners.size();
}

/// The shoelace area of the outline, closed across the trailing edge.
double outlineShoelace(const Surfaces& s) {
  std::vector<std::pair<double, double>> p;
  forEachOutlinePoint(s, [&](float x, float y) { p.emplace_back(x, y); });
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& [x0, y0] = p[i];
    const auto& [x1, y1] = p[(i + 1) % p.size()];
    twice += x0 * y1 - x1 * y0;
  }
  return std::fabs(twice) / 2.0;
}

/// Checks that each end cap covers the outline once: the near cap's facets face -z, the far
/// cap's +z, and their areas, without sign, add up to the outline's (overlapping facets of a
/// wrong cut would add up to more).
void expectCapsCoverTheOutlineOnce(const std::vector<Facet>& facets, double area, float span) {
  double near = 0.0, far = 0.0;
  for (const Facet& f : facets) {
    const auto& [a, b, c] = f.corners;
    if (a[2] != b[2] || b[2] != c[2]) continue;
    const double twice = std::fabs(crossOf(minus(b, a), minus(c, a))[2]);
    if (a[2] == 0.0f) {
      EXPECT_EQ(f.normal[2], -1.0f);
      near += twice / 2.0;
    } else {
      EXPECT_EQ(a[2], span);
      EXPECT_EQ(f.normal[2], 1.0f);
      far += twice / 2.0;
    }
  }
  EXPECT_NEAR(near, area, 1e-9 * area);
  EXPECT_NEAR(far, area, 1e-9 * area);
}

FinishedSection engineSection(const Settings& settings, const std::string& designation) {
  const OneRequest one = requestFrom(settings, designation);
  EXPECT_TRUE(one.request) << (one.refusal ? one.refusal->message : "");
  if (!one.request) return {};
  const EngineResult result = runEngine(*one.request);
  EXPECT_FALSE(result.refusal) << (result.refusal ? result.refusal->message : "");
  return result.section;
}

struct SectionCase {
  const char* label;
  const char* designation;
  Settings settings;
  double span;
};

const std::vector<SectionCase>& sectionCases() {
  static const std::vector<SectionCase> cases = {
      {"2412, open trailing edge", "2412", {}, 1.0},
      {"0012, wide open trailing edge", "0012", {{"te-gap", "0.02,0.5"}}, 1.0},
      {"0012, sharp trailing edge", "0012", {{"te-gap", "0,0.5"}}, 2.5},
      {"23012, many points", "23012", {{"points", "1000"}}, 1.0},
      {"2412, flap down 20 degrees", "2412", {{"flap", "0.7,0.5t,20"}}, 0.75},
      {"65(2)-415", "65(2)-415", {{"points", "60"}}, 3.0},
  };
  return cases;
}

TEST(ExtrudedStl, ClosedOutwardSolidOfTheSectionsAreaTimesTheSpan) {
  for (const SectionCase& c : sectionCases()) {
    SCOPED_TRACE(c.label);
    const FinishedSection section = engineSection(c.settings, c.designation);
    std::string problem;
    const std::optional<std::string> stl = writeExtrudedStl(section, c.span, problem);
    ASSERT_TRUE(stl) << problem;
    EXPECT_NE(stl->substr(0, 5), "solid");  // the text form's opening word
    const std::vector<Facet> facets = readBinaryStl(*stl);
    expectClosedAndConsistent(facets);
    expectCapsCoverTheOutlineOnce(facets, outlineShoelace(section.surfaces), float(c.span));
    // Two facets for each side of the outline, and n - 2 on each end cap: no corner is inside.
    EXPECT_EQ(facets.size(), 4 * nearCorners(facets) - 4);
    const double volume = signedVolume(facets);
    // Positive with every edge turned consistently: every facet faces outward.
    const double expected = outlineShoelace(section.surfaces) * c.span;
    EXPECT_NEAR(volume, expected, 1e-9 * expected);
    // The engine measures the area in chords squared (a deflected flap shortens the chord),
    // each figure stored as a float.
    const SectionProperties p = measuredProperties(section);
    const double area = p.area * p.chord * p.chord;
    EXPECT_NEAR(volume, area * c.span, 4.0 * std::numeric_limits<float>::epsilon() * area * c.span);
  }
}

// A hand-made outline with repeated points and both surfaces ending in one point: the
// repetitions are dropped, not made into facets without area.
TEST(ExtrudedStl, RepeatedPointsAndAClosedTrailingEdgeMakeNoDegenerateFacets) {
  FinishedSection section = writertest::fivePointSection();
  Surfaces& s = section.surfaces;
  s.upperY.back() = s.lowerY.back() = 0.0f;
  s.upperX.insert(s.upperX.begin() + 2, s.upperX[2]);
  s.upperY.insert(s.upperY.begin() + 2, s.upperY[2]);
  s.lowerX.insert(s.lowerX.begin() + 3, s.lowerX[3]);
  s.lowerY.insert(s.lowerY.begin() + 3, s.lowerY[3]);
  std::string problem;
  const std::optional<std::string> stl = writeExtrudedStl(section, 1.0, problem);
  ASSERT_TRUE(stl) << problem;
  const std::vector<Facet> facets = readBinaryStl(*stl);
  expectClosedAndConsistent(facets);
  expectCapsCoverTheOutlineOnce(facets, outlineShoelace(s), 1.0f);
  // Five points on each surface, the leading and the trailing edge shared: eight corners.
  EXPECT_EQ(facets.size(), 4u * 8u - 4u);
  EXPECT_NEAR(signedVolume(facets), outlineShoelace(s), 1e-12);
}

// A lower surface bent up over the chord, so that the corner at the upper trailing edge is
// convex but its ear would hold the lower surface's corner: the caps are cut around it.
TEST(ExtrudedStl, AnEarHoldingAnotherCornerIsNotCut) {
  FinishedSection section;
  section.surfaces.upperX = {0.0f, 0.05f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.3f, 0.1f};
  section.surfaces.lowerX = {0.0f, 0.6f, 1.0f};
  section.surfaces.lowerY = {0.0f, 0.15f, -0.1f};
  std::string problem;
  const std::optional<std::string> stl = writeExtrudedStl(section, 2.0, problem);
  ASSERT_TRUE(stl) << problem;
  const std::vector<Facet> facets = readBinaryStl(*stl);
  expectClosedAndConsistent(facets);
  expectCapsCoverTheOutlineOnce(facets, outlineShoelace(section.surfaces), 2.0f);
  EXPECT_EQ(facets.size(), 4u * 5u - 4u);
  EXPECT_NEAR(signedVolume(facets), 2.0 * outlineShoelace(section.surfaces), 1e-12);
}

TEST(ExtrudedStl, RefusesWhatMakesNoSolid) {
  const FinishedSection good = writertest::fivePointSection();
  FinishedSection flat = good;
  for (float& y : flat.surfaces.upperY) y = 0.0f;
  for (float& y : flat.surfaces.lowerY) y = 0.0f;
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    const char* label;
    FinishedSection section;
    double span;
    const char* problem;
  } cases[] = {
      {"zero span", good, 0.0, "the span must be a positive length"},
      {"negative span", good, -1.0, "the span must be a positive length"},
      {"span below a float", good, 1e-50, "the span must be a positive length"},
      {"infinite span", good, infinity, "the span must be a positive length"},
      {"no span", good, std::nan(""), "the span must be a positive length"},
      {"flat outline", flat, 1.0, "the outline encloses no area"},
      {"all points at one place", writertest::zeroSection(5), 1.0, "the outline encloses no area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string problem;
    EXPECT_FALSE(writeExtrudedStl(c.section, c.span, problem));
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(ExtrudedStl, RefusesMorePointsThanTheCapsAreCutFrom) {
  const std::size_t perSurface = kMostExtrudedOutlinePoints / 2 + 1;
  const FinishedSection section =
      engineSection({{"points", std::to_string(perSurface)}, {"spacing", "equal"}}, "0012");
  std::string problem;
  EXPECT_FALSE(writeExtrudedStl(section, 1.0, problem));
  EXPECT_EQ(problem, "the outline holds " + std::to_string(2 * perSurface - 1) +
                         " points; an extruded solid is made of at most " +
                         std::to_string(kMostExtrudedOutlinePoints));
}

TEST(ExtrudedStl, CutsTheMostPointsItTakes) {
  const std::size_t perSurface = kMostExtrudedOutlinePoints / 2;
  const FinishedSection section =
      engineSection({{"points", std::to_string(perSurface)}, {"spacing", "equal"}}, "2412");
  std::string problem;
  const std::optional<std::string> stl = writeExtrudedStl(section, 1.0, problem);
  ASSERT_TRUE(stl) << problem;
  const std::vector<Facet> facets = readBinaryStl(*stl);
  EXPECT_EQ(facets.size(), 4 * (2 * perSurface - 1) - 4);
  EXPECT_NEAR(signedVolume(facets), outlineShoelace(section.surfaces),
              1e-9 * outlineShoelace(section.surfaces));
}

TEST(ExtrudedStl, AdmeshReadsOneClosedPart) {
  if (!testing::installed("command -v admesh")) {
    GTEST_SKIP() << "admesh is missing (Debian package admesh)";
  }
  const std::string folder = testing::makeScratchFolder();
  for (const SectionCase& c : sectionCases()) {
    SCOPED_TRACE(c.label);
    std::string problem;
    const std::optional<std::string> stl =
        writeExtrudedStl(engineSection(c.settings, c.designation), c.span, problem);
    ASSERT_TRUE(stl) << problem;
    testing::writeTextFile(folder + "/section.stl", *stl);
    testing::expectAdmeshReadsAClosedSolid(folder, "section.stl");
  }
}

}  // namespace
}  // namespace kestrel
