// The fits: CST coefficients within their distance of the points, and the NACA designations
// found again from the program's own sections and from noisy points.
#include "operations/section_fits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/designations.h"
#include "catalogue/formats.h"
#include "engine/engine.h"

namespace kestrel {
namespace {

SectionRequest requestFor(const std::string& designation, Frame frame) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(designation);
  EXPECT_TRUE(parsed.has_value()) << designation;
  SectionRequest request;
  request.family = parsed->family;
  request.digits = parsed->digits;
  request.stations.count = 100;
  request.frame = frame;
  return request;
}

Surfaces sectionOf(const std::string& designation, Frame frame = Frame::Chord) {
  const EngineResult result = runEngine(requestFor(designation, frame));
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  return result.section.surfaces;
}

/// The NACA fits the engine makes of the section, from its points in the precision it has.
NacaFits nacaFitsOf(const std::string& designation, Frame frame) {
  SectionRequest request = requestFor(designation, frame);
  request.operations.fitNaca = true;
  const EngineResult result = runEngine(request);
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  EXPECT_TRUE(result.section.naca.has_value());
  return result.section.naca.value_or(NacaFits{});
}

/// The surfaces of a Selig file (a name line, then the points from the upper trailing edge
/// round the nose), parted at the foremost point.
Surfaces seligFixture(const std::string& name) {
  std::ifstream file(std::string(KESTREL_SOURCE_DIR) + "/tests/operations/fixtures/" + name);
  std::string line;
  std::getline(file, line);
  std::vector<float> x, y;
  double px = 0.0, py = 0.0;
  while (file >> px >> py) {
    x.push_back(static_cast<float>(px));
    y.push_back(static_cast<float>(py));
  }
  EXPECT_GT(x.size(), 10u) << name;
  std::size_t nose = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i] < x[nose]) nose = i;
  }
  Surfaces s;
  for (std::size_t i = nose + 1; i-- > 0;) {
    s.upperX.push_back(x[i]);
    s.upperY.push_back(y[i]);
  }
  s.lowerX.assign(x.begin() + static_cast<std::ptrdiff_t>(nose), x.end());
  s.lowerY.assign(y.begin() + static_cast<std::ptrdiff_t>(nose), y.end());
  return s;
}

TEST(NacaFit, XfoilsOwnSectionsGiveTheirDesignations) {
  for (const char* name : {"xfoil_naca2412.dat", "xfoil_naca4412.dat"}) {
    SCOPED_TRACE(name);
    const NacaFits fits = fitNaca(seligFixture(name));
    EXPECT_EQ(fits.nearest().designation, std::string(name).substr(10, 4));
    // XFOIL lays the thickness off vertically from the mean line.
    EXPECT_TRUE(fits.fourDigit.thicknessVertical);
    // XFOIL writes six decimals.
    EXPECT_LT(fits.nearest().designationDistance, 2e-6);
  }
}

TEST(CstFit, OrderEightFits2412WithinFiveTenThousandths) {
  const Surfaces base = sectionOf("2412");
  const CstFit fit = fitCst(base, 8);
  ASSERT_EQ(fit.order, 8);
  EXPECT_EQ(fit.upper.size(), 9u);
  EXPECT_EQ(fit.lower.size(), 9u);
  EXPECT_LT(fit.largestDistance, 5e-4);
  EXPECT_GT(fit.largestDistance, 0.0);
  // The fitted outline at the section's stations lies within that distance of the points
  // (vertically a little more near the nose, where the outline is steep).
  const Surfaces fitted = cstSurfaces(base, fit);
  for (std::size_t i = 10; i < base.upperX.size(); ++i) {
    EXPECT_NEAR(fitted.upperY[i], base.upperY[i], 2.0 * fit.largestDistance) << i;
  }
}

TEST(CstFit, HigherOrdersFitCloser) {
  const Surfaces base = sectionOf("2412");
  const double order4 = fitCst(base, 4).largestDistance;
  const double order12 = fitCst(base, 12).largestDistance;
  EXPECT_LT(order12, order4 / 2.0);
}

TEST(CstFit, OrdersOutsideTheRangeGiveNoFit) {
  const Surfaces base = sectionOf("2412");
  EXPECT_EQ(fitCst(base, 0).order, 0);
  EXPECT_EQ(fitCst(base, kLargestCstOrder + 1).order, 0);
}

TEST(NacaFit, FindsTheDesignationsOfTheProgramsSections) {
  // The textbook frame's 4-digit sections are the laws' construction in double, which the fit
  // reads; its 5-digit lines take the published constants, which lie a little off the lines
  // the fit solves from their definition. The chord frame is refitted through the laws' 100
  // computational points, which it follows to about 1e-4 chord.
  constexpr double kDouble = 1e-12, kPublished = 1e-5, kRefitted = 2e-4;
  struct Case {
    const char* designation;
    Frame frame;
    const char* found;
    double within;
  };
  const Case cases[] = {
      {"2412", Frame::Chord, "2412", kRefitted},
      {"2412", Frame::Naca, "2412", kDouble},
      {"0012", Frame::Chord, "0012", kRefitted},
      {"4412", Frame::Chord, "4412", kRefitted},
      {"4415", Frame::Naca, "4415", kDouble},
      {"6409", Frame::Chord, "6409", kRefitted},
      {"23012", Frame::Chord, "23012", kRefitted},
      {"23015", Frame::Naca, "23015", kPublished},
      {"24012", Frame::Chord, "24012", kRefitted},
      // Symmetric: the 5-digit law without camber lies as near, and is the same section.
      {"0012", Frame::Naca, "0012", kDouble},
      {"0009", Frame::Naca, "0009", kDouble},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    const NacaFits fits = nacaFitsOf(c.designation, c.frame);
    EXPECT_EQ(fits.nearest().designation, c.found);
    EXPECT_LT(fits.nearest().designationDistance, c.within);
  }
}

TEST(NacaFit, NoisyPointsStillGiveTheirDesignation) {
  Surfaces noisy = sectionOf("4412");
  // A deterministic scatter of up to 2e-4 chord.
  for (std::size_t i = 1; i < noisy.upperY.size(); ++i) {
    noisy.upperY[i] += static_cast<float>(2e-4 * std::sin(12.9898 * static_cast<double>(i)));
    noisy.lowerY[i] += static_cast<float>(2e-4 * std::cos(78.233 * static_cast<double>(i)));
  }
  const NacaFits fits = fitNaca(noisy);
  EXPECT_EQ(fits.nearest().designation, "4412");
  EXPECT_LT(fits.fourDigit.largestDistance, 3e-4);
  EXPECT_NEAR(fits.fourDigit.camber, 0.04, 1e-3);
  EXPECT_NEAR(fits.fourDigit.thickness, 0.12, 1e-3);
}

}  // namespace
}  // namespace kestrel
