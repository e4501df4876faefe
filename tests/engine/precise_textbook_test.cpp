// The textbook frame in double precision: the section's points against the published formulas
// evaluated here, independently, in double.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "../sections/digits_of.h"

namespace kestrel {
namespace {

struct Formula {
  double yt, yc, slope;
};

/// The 4-digit half thickness (open trailing edge) for ratio t.
double halfThickness(double x, double t) {
  return 5.0 * t *
         (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
          0.1015 * x * x * x * x);
}

Formula fourDigit(double x, double m, double p, double t) {
  if (x <= p) {
    return {halfThickness(x, t), m / (p * p) * (2 * p * x - x * x), 2 * m / (p * p) * (p - x)};
  }
  const double q = (1 - p) * (1 - p);
  return {halfThickness(x, t), m / q * (1 - 2 * p + 2 * p * x - x * x), 2 * m / q * (p - x)};
}

/// The 5-digit lines of the published table: the standard line of r and k1, the reflexed line
/// of r, k1 and k2/k1 (zero for the standard line).
Formula fiveDigit(double x, double r, double k1, double k21, bool reflexed, double t) {
  if (!reflexed) {
    if (x <= r) {
      return {halfThickness(x, t), k1 / 6 * (x * x * x - 3 * r * x * x + r * r * (3 - r) * x),
              k1 / 6 * (3 * x * x - 6 * r * x + r * r * (3 - r))};
    }
    return {halfThickness(x, t), k1 / 6 * r * r * r * (1 - x), -k1 / 6 * r * r * r};
  }
  const double tail = k21 * std::pow(1 - r, 3), r3 = r * r * r;
  const double c = x <= r ? 1.0 : k21;
  return {halfThickness(x, t), k1 / 6 * (c * std::pow(x - r, 3) - tail * x - r3 * x + r3),
          k1 / 6 * (3 * c * std::pow(x - r, 2) - tail - r3)};
}

/// The modified 4-digit half thickness for ratio t, leading-edge index I and maximum
/// thickness at xm, solved here from the law's conditions rather than taken from its closed
/// coefficients: per unit 5 t, y = a0 sqrt(x) + a1 x + a2 x^2 + a3 x^3 ahead of xm and
/// y = d0 + d1 (1 - x) + d2 (1 - x)^2 + d3 (1 - x)^3 behind it, a0 = 0.296904 I / 6,
/// d0 = 0.002, d1 the published trailing-edge slope; both parts reach 0.1 at xm with no slope,
/// and meet there with the same curvature.
double modifiedThickness(double x, double t, double index, double xm) {
  const double u = 1 - xm;
  const double d0 = 0.002, d1 = (2.24 - 5.42 * xm + 12.3 * xm * xm) / (10 * (1 - 0.878 * xm));
  // d2 u^2 + d3 u^3 = 0.1 - d0 - d1 u and 2 d2 u + 3 d3 u^2 = -d1.
  const double r1 = 0.1 - d0 - d1 * u, r2 = -d1;
  const double det = u * u * 3 * u * u - u * u * u * 2 * u;
  const double d2 = (r1 * 3 * u * u - u * u * u * r2) / det;
  const double d3 = (u * u * r2 - 2 * u * r1) / det;
  if (x > xm) return 5 * t * (d0 + d1 * (1 - x) + d2 * (1 - x) * (1 - x) +
                              d3 * std::pow(1 - x, 3));
  const double a0 = 0.296904 * index / 6, curvature = 2 * d2 + 6 * d3 * u;
  // The forward cubic's conditions at xm, by Cramer's rule on the 3 x 3 system in a1, a2, a3.
  const double m[3][3] = {{xm, xm * xm, xm * xm * xm}, {1, 2 * xm, 3 * xm * xm}, {0, 2, 6 * xm}};
  const double b[3] = {0.1 - a0 * std::sqrt(xm), -a0 / (2 * std::sqrt(xm)),
                       curvature + a0 / (4 * std::pow(xm, 1.5))};
  const auto determinant = [](const double (&a)[3][3]) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  };
  double a[3];
  for (int k = 0; k < 3; ++k) {
    double mk[3][3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) mk[i][j] = j == k ? b[i] : m[i][j];
    }
    a[k] = determinant(mk) / determinant(m);
  }
  return 5 * t * (a0 * std::sqrt(x) + a[0] * x + a[1] * x * x + a[2] * x * x * x);
}

/// The uniform-load (a = 1) line of design lift cl; its logarithms have no value at the ends,
/// where the program leaves no camber and no slope.
Formula uniformLoad(double x, double cl, double yt) {
  if (x <= 0 || x >= 1) return {yt, 0, 0};
  const double k = cl / (4 * std::numbers::pi);
  return {yt, -k * ((1 - x) * std::log(1 - x) + x * std::log(x)), k * std::log((1 - x) / x)};
}

/// The symmetrical biconvex section of ratio t: the circle through (0, 0), (0.5, t/2), (1, 0).
Formula biconvex(double x, double t) {
  const double h = t / 2, r = (0.25 + h * h) / (2 * h);
  return {std::sqrt(r * r - (x - 0.5) * (x - 0.5)) - (r - h), 0, 0};
}

struct Case {
  const char* name;
  float family;
  DesignationDigits digits;
  std::function<Formula(double)> formula;
};

TEST(PreciseTextbookFrame, PointsAreThePublishedFormulasInDouble) {
  const std::vector<Case> cases = {
      {"2412", 1, digitsOf(2, 4, 12), [](double x) { return fourDigit(x, 0.02, 0.4, 0.12); }},
      {"4415", 1, digitsOf(4, 4, 15), [](double x) { return fourDigit(x, 0.04, 0.4, 0.15); }},
      {"23012", 2, fiveDigitsOf(2, 3, 0, 12),
       [](double x) { return fiveDigit(x, 0.2025, 15.957, 0.0, false, 0.12); }},
      {"23112", 2, fiveDigitsOf(2, 3, 1, 12),
       [](double x) { return fiveDigit(x, 0.2170, 15.793, 0.00677, true, 0.12); }},
      {"44015", 2, fiveDigitsOf(4, 4, 0, 15),
       [](double x) { return fiveDigit(x, 0.2900, 6.643 * 2, 0.0, false, 0.15); }},
      {"0012-63", 3, digitsOf(0, 0, 12, 6, 3),
       [](double x) { return Formula{modifiedThickness(x, 0.12, 6, 0.3), 0, 0}; }},
      {"2410-45", 3, digitsOf(2, 4, 10, 4, 5),
       [](double x) {
         Formula f = fourDigit(x, 0.02, 0.4, 0.10);
         f.yt = modifiedThickness(x, 0.10, 4, 0.5);
         return f;
       }},
      {"23012-64", 4, fiveDigitsOf(2, 3, 0, 12, 6, 4),
       [](double x) {
         Formula f = fiveDigit(x, 0.2025, 15.957, 0.0, false, 0.12);
         f.yt = modifiedThickness(x, 0.12, 6, 0.4);
         return f;
       }},
      {"16-212", 5, digitsOf(2, 0, 12),
       [](double x) { return uniformLoad(x, 0.2, modifiedThickness(x, 0.12, 4, 0.5)); }},
      {"16-009", 5, digitsOf(0, 0, 9),
       [](double x) { return uniformLoad(x, 0.0, modifiedThickness(x, 0.09, 4, 0.5)); }},
      {"biconvex:0.06", 8, digitsOf(0, 0, 0.06f), [](double x) { return biconvex(x, 0.06); }},
      {"biconvex:0.1", 8, digitsOf(0, 0, 0.1f), [](double x) { return biconvex(x, 0.1); }},
  };
  // Stations that are no binary fractions as well as ones that are, given as floats: each is
  // taken as the decimal it was given as.
  const std::vector<double> decimals = {0.0, 0.0125, 0.05, 0.1,  0.2025, 0.3,
                                        0.45, 0.6,   0.8,  0.95, 1.0};
  const std::vector<float> stations(decimals.begin(), decimals.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionRequest request;
    request.family = c.family;
    request.digits = c.digits;
    request.frame = Frame::Naca;
    request.stations.given = stations;
    const EngineResult result = runEngine(request);
    ASSERT_FALSE(result.refusal) << result.refusal->message;
    ASSERT_TRUE(result.section.precise.has_value());
    EXPECT_EQ(result.section.unitResolution, kDoubleResolution);
    const PreciseSurfaces& s = *result.section.precise;
    ASSERT_EQ(s.size(), stations.size());
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const double x = decimals[i];
      const Formula f = c.formula(x);
      const double theta = std::atan(f.slope);
      SCOPED_TRACE(x);
      EXPECT_NEAR(s.upperX[i], x - f.yt * std::sin(theta), 1e-12);
      EXPECT_NEAR(s.upperY[i], f.yc + f.yt * std::cos(theta), 1e-12);
      EXPECT_NEAR(s.lowerX[i], x + f.yt * std::sin(theta), 1e-12);
      EXPECT_NEAR(s.lowerY[i], f.yc - f.yt * std::cos(theta), 1e-12);
      // The single-precision points are those rounded.
      EXPECT_EQ(result.section.surfaces.upperY[i], static_cast<float>(s.upperY[i]));
    }
  }
}

// The section database's row `row` (from 1) as its decimal texts, read as fractions of the
// chord: the percentages divided by 100 exactly as printed.
std::vector<double> tableRow(std::size_t row) {
  std::ifstream in(std::string(KESTREL_SOURCE_DIR) + "/data/section-database.txt");
  std::string line;
  for (std::size_t r = 0; r < row; ++r) std::getline(in, line);
  std::vector<double> values;
  std::istringstream words(line);
  for (std::string word; std::getline(words, word, ',');) {
    values.push_back(std::strtod((word + "e-2").c_str(), nullptr));
  }
  return values;
}

TEST(PreciseTextbookFrame, TabulatedSectionsAtTheTableStationsAreTheTablesDecimals) {
  // The stations as a station file gives them (floats), the forms of 65-012, 65-009 and 64A010
  // (rows 22, 20 and 51) and the a = 1 line (rows 83 and 84, slopes in plain numbers).
  const std::vector<double> tableX = tableRow(1);
  std::vector<float> stations;
  for (const double x : tableX) stations.push_back(static_cast<float>(x));
  struct Tabulated {
    const char* name;
    float family, l, p, m, tc;
    std::size_t row;
  };
  const Tabulated cases[] = {{"65-012", 6, 6, 5, 0, 12, 22},
                             {"65-009", 6, 6, 5, 0, 9, 20},
                             {"64A010", 7, 6, 4, 0, 10, 51},
                             {"65-212", 6, 6, 5, 2, 12, 22}};
  const std::vector<double> line = tableRow(83), slopes = tableRow(84);
  for (const Tabulated& c : cases) {
    SCOPED_TRACE(c.name);
    SectionRequest request;
    request.family = c.family;
    request.digits.digitL = c.l;
    request.digits.digitP = c.p;
    request.digits.digitM = c.m;
    request.digits.digitsTC = c.tc;
    request.frame = Frame::Naca;
    request.stations.given = stations;
    const EngineResult result = runEngine(request);
    ASSERT_FALSE(result.refusal) << result.refusal->message;
    ASSERT_TRUE(result.section.precise.has_value());
    EXPECT_EQ(result.section.unitResolution, kDoubleResolution);
    const PreciseSurfaces& s = *result.section.precise;
    const std::vector<double> form = tableRow(c.row);
    ASSERT_EQ(s.size(), form.size());
    const double cl = c.m / 10.0;
    for (std::size_t i = 0; i < form.size(); ++i) {
      SCOPED_TRACE(tableX[i]);
      if (cl == 0) {
        // The printed decimal itself, to the last bit.
        EXPECT_EQ(s.upperY[i], form[i]);
        EXPECT_EQ(s.lowerY[i], -form[i]);
        continue;
      }
      const double yc = cl * line[i], theta = std::atan(cl * 100 * slopes[i]);
      // A given station is taken as the decimal it was given as, not its float.
      const double x = tableX[i];
      EXPECT_NEAR(s.upperX[i], x - form[i] * std::sin(theta), 1e-15);
      EXPECT_NEAR(s.upperY[i], yc + form[i] * std::cos(theta), 1e-15);
      EXPECT_NEAR(s.lowerY[i], yc - form[i] * std::cos(theta), 1e-15);
    }
  }
}

SectionRequest request2412(Frame frame) {
  SectionRequest request;
  request.digits.digitM = 2.0f;
  request.digits.digitP = 4.0f;
  request.digits.digitsTC = 12.0f;
  request.frame = frame;
  return request;
}

// The operations work on the double points: a flap of 2412 keeps the fixed part as the
// published formulas give it and turns the trailing edge about the hinge, both to a double's
// rounding (the floats would be 1e-8 off).
TEST(PreciseTextbookFrame, AFlapKeepsTheDoublePoints) {
  SectionRequest request = request2412(Frame::Naca);
  // The hinge cuts and joins the surfaces within a few hundredths of x/c = 0.7.
  const std::vector<double> decimals = {0.0, 0.0125, 0.05, 0.1, 0.3, 0.6, 0.8, 0.95, 1.0};
  request.stations.given.assign(decimals.begin(), decimals.end());
  const std::size_t fixed = 6;
  request.operations.operations.flap = FlapSetting{0.7, 0.0, false, 10.0};
  const EngineResult result = runEngine(request);
  ASSERT_FALSE(result.refusal) << result.refusal->message;
  ASSERT_TRUE(result.section.precise.has_value());
  const PreciseSurfaces& s = *result.section.precise;

  const auto surfacesAt = [](double x) {
    const Formula f = fourDigit(x, 0.02, 0.4, 0.12);
    const double theta = std::atan(f.slope);
    return std::array<double, 4>{x - f.yt * std::sin(theta), f.yc + f.yt * std::cos(theta),
                                 x + f.yt * std::sin(theta), f.yc - f.yt * std::cos(theta)};
  };
  // The shorter surface gets points put between its own, so each point is looked for.
  const auto nearest = [](const std::vector<double>& xs, const std::vector<double>& ys, double x,
                          double y) {
    double distance = 1.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      distance = std::min(distance, std::hypot(xs[i] - x, ys[i] - y));
    }
    return distance;
  };
  for (std::size_t i = 0; i < fixed; ++i) {
    const double x = decimals[i];
    SCOPED_TRACE(x);
    const std::array<double, 4> p = surfacesAt(x);
    EXPECT_LT(nearest(s.upperX, s.upperY, p[0], p[1]), 1e-12);
    EXPECT_LT(nearest(s.lowerX, s.lowerY, p[2], p[3]), 1e-12);
  }
  // Clockwise about (0.7, 0), trailing edge down.
  const double angle = 10.0 * std::numbers::pi / 180.0;
  const auto turned = [&](double x, double y) {
    return std::array<double, 2>{0.7 + (x - 0.7) * std::cos(angle) + y * std::sin(angle),
                                 -(x - 0.7) * std::sin(angle) + y * std::cos(angle)};
  };
  const std::array<double, 4> edge = surfacesAt(1.0);
  const std::array<double, 2> upper = turned(edge[0], edge[1]), lower = turned(edge[2], edge[3]);
  EXPECT_NEAR(s.upperX.back(), upper[0], 1e-12);
  EXPECT_NEAR(s.upperY.back(), upper[1], 1e-12);
  EXPECT_NEAR(s.lowerX.back(), lower[0], 1e-12);
  EXPECT_NEAR(s.lowerY.back(), lower[1], 1e-12);
  EXPECT_EQ(result.section.surfaces.lowerY.back(), static_cast<float>(s.lowerY.back()));
}

// The chord frame stays in single precision: no double points, the floats as they were.
TEST(PreciseTextbookFrame, TheChordFrameHasNoDoublePointsUnlessPlaced) {
  SectionRequest request = request2412(Frame::Chord);
  EXPECT_FALSE(runEngine(request).section.precise.has_value());
  request.placement.chord = 3.0f;
  const EngineResult placed = runEngine(request);
  ASSERT_TRUE(placed.section.precise.has_value());
  // Placed in double from the unit floats: the float points are the doubles rounded.
  for (std::size_t i = 0; i < placed.section.surfaces.size(); ++i) {
    EXPECT_EQ(placed.section.surfaces.lowerX[i],
              static_cast<float>(placed.section.precise->lowerX[i]));
  }
}

}  // namespace
}  // namespace kestrel
