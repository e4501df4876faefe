#include "surfaces/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kestrel {
namespace {

constexpr double kPi = std::numbers::pi;

/// Full-cosine stations from 0 to 1.
std::vector<double> cosineStations(std::size_t count) {
  std::vector<double> x(count);
  for (std::size_t i = 0; i < count; ++i) {
    x[i] = (1.0 - std::cos(kPi * static_cast<double>(i) / static_cast<double>(count - 1))) / 2.0;
  }
  return x;
}

/// The 4-digit thickness law of ratio t.
double fourDigitThickness(double x, double t) {
  return 5.0 * t *
         (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
          0.1015 * x * x * x * x);
}

/// A section built as the textbook does: the thickness laid off normal to the mean line.
template <typename Thickness, typename Camber>
Surfaces sectionOf(std::size_t count, Thickness yt, Camber mean) {
  Surfaces s;
  s.resize(count);
  const std::vector<double> x = cosineStations(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto [yc, slope] = mean(x[i]);
    const double theta = std::atan(slope), t = yt(x[i]);
    s.upperX[i] = static_cast<float>(x[i] - t * std::sin(theta));
    s.upperY[i] = static_cast<float>(yc + t * std::cos(theta));
    s.lowerX[i] = static_cast<float>(x[i] + t * std::sin(theta));
    s.lowerY[i] = static_cast<float>(yc - t * std::cos(theta));
  }
  return s;
}

struct CamberPoint {
  double yc, slope;
};

CamberPoint noCamber(double) { return {0.0, 0.0}; }

/// The 4-digit mean line of camber m at p.
CamberPoint fourDigitCamber(double x, double m, double p) {
  if (x < p) return {m / (p * p) * (2 * p * x - x * x), 2 * m / (p * p) * (p - x)};
  return {m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x),
          2 * m / ((1 - p) * (1 - p)) * (p - x)};
}

Surfaces fourDigit(double m, double p, double t, std::size_t count) {
  return sectionOf(
      count, [t](double x) { return fourDigitThickness(x, t); },
      [m, p](double x) { return m == 0.0 ? noCamber(x) : fourDigitCamber(x, m, p); });
}

/// The biconvex section of ratio t: two circular arcs through the leading and trailing edges.
Surfaces biconvex(double t, std::size_t count) {
  const double h = t / 2.0, radius = (h * h + 0.25) / (2.0 * h);
  return sectionOf(
      count,
      [=](double x) {
        return std::sqrt(std::max(radius * radius - (x - 0.5) * (x - 0.5), 0.0)) - (radius - h);
      },
      noCamber);
}

/// The largest value of a function with one peak on [a, b], and where it is (golden section).
template <typename F>
std::pair<double, double> peak(F f, double a, double b) {
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200; ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    (f(c) > f(d) ? b : a) = f(c) > f(d) ? d : c;
  }
  return {(a + b) / 2.0, f((a + b) / 2.0)};
}

TEST(SectionProperties, FourDigitThicknessLawAgainstItsClosedForms) {
  const struct {
    double t;
  } cases[] = {{0.06}, {0.12}, {0.21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const SectionProperties p = measureSection(fourDigit(0, 0, c.t, 400));
    // The law's rounded coefficients put its largest thickness a little above t, at 0.2998.
    const auto [position, half] = peak([&c](double x) { return fourDigitThickness(x, c.t); }, 0, 1);
    EXPECT_NEAR(p.thicknessRatio, 2 * half, 1e-6);
    EXPECT_NEAR(p.thicknessPosition, position, 1e-3);
    EXPECT_NEAR(p.leadingEdgeRadius, 1.1019 * c.t * c.t, 2e-3 * 1.1019 * c.t * c.t);
    // Twice the integral of the law.
    const double area = 10.0 * c.t * (0.2969 * 2 / 3 - 0.1260 / 2 - 0.3516 / 3 + 0.2843 / 4 -
                                      0.1015 / 5);
    EXPECT_NEAR(p.area, area, 1e-5 * area * 10);
    EXPECT_NEAR(p.trailingEdgeThickness, 2.0 * fourDigitThickness(1.0, c.t), 1e-6);
    // The law's slope at the trailing edge, on both sides.
    const double slope = 5.0 * c.t * (0.2969 / 2 - 0.1260 - 2 * 0.3516 + 3 * 0.2843 - 4 * 0.1015);
    EXPECT_NEAR(p.trailingEdgeAngle, 2.0 * std::atan(-slope) * 180.0 / kPi, 0.02);
    EXPECT_NEAR(p.maxCamber, 0.0, 1e-7);
    EXPECT_EQ(p.upperPoints, 400u);
    EXPECT_EQ(p.lowerPoints, 400u);
    EXPECT_FLOAT_EQ(static_cast<float>(p.chord), 1.0f);
  }
}

TEST(SectionProperties, BiconvexArcAgainstItsClosedForms) {
  const double t = 0.06, h = t / 2.0, radius = (h * h + 0.25) / (2.0 * h);
  const SectionProperties p = measureSection(biconvex(t, 301));
  EXPECT_NEAR(p.thicknessRatio, t, 1e-6);
  EXPECT_NEAR(p.thicknessPosition, 0.5, 1e-4);
  // A sharp nose, and the arcs' angle at either end.
  EXPECT_NEAR(p.leadingEdgeRadius, 0.0, 1e-5);
  EXPECT_NEAR(p.trailingEdgeAngle, 2.0 * std::atan(0.5 / (radius - h)) * 180.0 / kPi, 0.01);
  EXPECT_NEAR(p.trailingEdgeThickness, 0.0, 1e-7);
  // Two circular segments of half-angle asin(0.5 / R).
  const double angle = std::asin(0.5 / radius);
  const double segment = radius * radius * angle - 0.5 * (radius - h);
  EXPECT_NEAR(p.area, 2.0 * segment, 1e-6);
}

TEST(SectionProperties, CambersAndTheirPositions) {
  const struct {
    double m, p;
  } cases[] = {{0.02, 0.4}, {0.04, 0.4}, {0.06, 0.3}, {-0.02, 0.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m);
    const SectionProperties p = measureSection(fourDigit(c.m, c.p, 0.12, 400));
    EXPECT_NEAR(p.maxCamber, c.m, 3e-4);
    EXPECT_NEAR(p.camberPosition, c.p, 0.01);
  }
}

TEST(SectionProperties, APlacedSectionMeasuresAsTheUnitOne) {
  // Scaled to a chord of 150, turned 10 degrees nose up about the quarter chord, moved.
  const Surfaces unit = fourDigit(0.02, 0.4, 0.12, 200);
  Surfaces placed = unit;
  const double angle = 10.0 * kPi / 180.0, scale = 150.0;
  const auto place = [&](std::vector<float>& xs, std::vector<float>& ys) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double x = xs[i] - 0.25, y = ys[i];
      xs[i] = static_cast<float>(scale * (0.25 + x * std::cos(angle) + y * std::sin(angle)) + 30);
      ys[i] = static_cast<float>(scale * (-x * std::sin(angle) + y * std::cos(angle)) - 4);
    }
  };
  place(placed.upperX, placed.upperY);
  place(placed.lowerX, placed.lowerY);
  const SectionProperties a = measureSection(unit), b = measureSection(placed);
  EXPECT_NEAR(b.chord, 150.0, 1e-3);
  EXPECT_NEAR(b.thicknessRatio, a.thicknessRatio, 1e-5);
  EXPECT_NEAR(b.maxCamber, a.maxCamber, 1e-5);
  EXPECT_NEAR(b.camberPosition, a.camberPosition, 1e-3);
  EXPECT_NEAR(b.leadingEdgeRadius, a.leadingEdgeRadius, 1e-3 * a.leadingEdgeRadius);
  EXPECT_NEAR(b.area, a.area, 1e-5);
  // The last points stand 1e-2 apart at this chord, where a float holds 1e-5.
  EXPECT_NEAR(b.trailingEdgeAngle, a.trailingEdgeAngle, 0.05);
}

TEST(SectionProperties, TheMeanLineIsHalfwayBetweenTheSurfaces) {
  const Surfaces s = fourDigit(0.02, 0.4, 0.12, 100);
  const MeanLine line = meanLineOf(s);
  ASSERT_GT(line.x.size(), 90u);
  // The points at one x come from stations of the law yt sin(theta) apart, so towards the
  // nose, where the thickness grows fast, the halfway point stands above the law's mean line
  // by about yt yt' sin(theta); from x = 0.2 on that is below 2e-4.
  for (std::size_t i = 0; i < line.x.size(); ++i) {
    const double x = line.x[i];
    if (x < 0.2) continue;
    SCOPED_TRACE(x);
    EXPECT_NEAR(line.y[i], fourDigitCamber(x, 0.02, 0.4).yc, 3e-4);
  }
}

TEST(SectionProperties, ASymmetricalSectionsMeanLineIsTheChord) {
  const MeanLine line = meanLineOf(fourDigit(0, 0, 0.12, 100));
  ASSERT_EQ(line.x.size(), 100u);
  for (float y : line.y) EXPECT_EQ(y, 0.0f);
}

TEST(SectionProperties, TooFewPointsOrNoChordMeasureNothing) {
  Surfaces one;
  one.resize(1);
  Surfaces flat;
  flat.resize(5);
  for (const Surfaces* s : {&one, &flat}) {
    const SectionProperties p = measureSection(*s);
    EXPECT_EQ(p.thicknessRatio, 0.0f);
    EXPECT_EQ(p.chord, 0.0f);
    EXPECT_TRUE(meanLineOf(*s).x.empty());
  }
}

}  // namespace
}  // namespace kestrel
