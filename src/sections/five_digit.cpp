#include "sections/five_digit.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "core/number_format.h"
#include "core/numbers.h"
#include "sections/four_digit.h"

namespace kestrel {
namespace {

// The iteration for r settles in 3 to 6 passes for the usual digits and in a few dozen near
// the largest usable p; a digit without a solution stops here instead of looping on.
constexpr int kBreakPointPasses = 200;
// The iteration stops once the maximum camber of r lies this close to p.
constexpr float kBreakPointTolerance = 0.0001f;

// pc = sqrt(r^2 (r/3 - 2 sqrt(r/3) + 1)) = r (1 - sqrt(r/3)): where the mean line of break
// point r has its maximum camber.
float maximumCamberPosition(float r) {
  const double rd = r;
  const double third = rd / 3.0;
  return static_cast<float>(std::sqrt(rd * rd * (third - 2.0 * std::sqrt(third) + 1.0)));
}

// Q = ((3r - 7r^2) + (8r^3 - 4r^4)) / sqrt((1 - r) r) - (1 - 2r) 1.5 (PI/2 - thetaR), with
// thetaR = arcSine(1 - 2r): the integral that fixes the design lift of the line.
float liftIntegral(float r) {
  const double rd = r;
  const float a = static_cast<float>(1.0 - 2.0 * rd);
  const float thetaR = arcSine(a);
  const double numerator =
      (3.0 * rd - 7.0 * std::pow(rd, 2.0)) + (8.0 * std::pow(rd, 3.0) - 4.0 * std::pow(rd, 4.0));
  return static_cast<float>(numerator / std::sqrt((1.0 - rd) * rd) -
                            (1.0 - 2.0 * rd) * 1.5 * (static_cast<double>(kPi) / 2.0 - thetaR));
}

// The reflexed line's slope, (k1/6) (3 c (x - r)^2 - k21 (1 - r)^3 - r^3) with c = 1 ahead of
// r and c = k21 behind it, written in theta (x = (1 - cos theta) / 2) per unit k1 as
// b0 + b1 cos theta + b2 cos 2 theta on each side of the break point.
struct SlopeSeries {
  double b0, b1, b2;
};

SlopeSeries reflexedSlopeSeries(double r, double c, double k21) {
  const double a = 1.0 - 2.0 * r;  // x - r = (a - cos theta) / 2
  const double t = k21 * std::pow(1.0 - r, 3.0) + r * r * r;
  return {(0.75 * c * (a * a + 0.5) - t) / 6.0, -1.5 * c * a / 6.0, 0.375 * c / 6.0};
}

// The integral of cos(m theta) from theta a to theta b.
double cosineIntegral(int m, double a, double b) {
  if (m == 0) return b - a;
  return (std::sin(m * b) - std::sin(m * a)) / m;
}

// The integral of (b0 + b1 cos theta + b2 cos 2 theta) cos(n theta) from a to b, in closed form.
double seriesMoment(const SlopeSeries& s, int n, double a, double b) {
  const double terms[] = {s.b0, s.b1, s.b2};
  double sum = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double factor = k == 0 ? 1.0 : 0.5;  // cos k cos n = (cos (k-n) + cos (k+n)) / 2
    const double both = k == 0 ? cosineIntegral(n, a, b)
                               : cosineIntegral(std::abs(k - n), a, b) +
                                     cosineIntegral(k + n, a, b);
    sum += terms[k] * factor * both;
  }
  return sum;
}

// k21 = (3 (r - p)^2 - r^3) / (1 - r)^3: the reflexed line's maximum camber lies at p.
double reflexedTailRatio(double r, double p) {
  return (3.0 * std::pow(r - p, 2.0) - std::pow(r, 3.0)) / std::pow(1.0 - r, 3.0);
}

// The thin-aerofoil coefficients pi/2 A1 and pi/2 A2 (the integrals of the slope times
// cos theta and cos 2 theta over 0 to pi) of the reflexed line per unit k1.
struct CamberIntegrals {
  double first, second;
};

CamberIntegrals reflexedIntegrals(double r, double p) {
  const double k21 = reflexedTailRatio(r, p);
  const double thetaR = std::acos(1.0 - 2.0 * r);
  const SlopeSeries ahead = reflexedSlopeSeries(r, 1.0, k21);
  const SlopeSeries behind = reflexedSlopeSeries(r, k21, k21);
  const auto integral = [&](int n) {
    return seriesMoment(ahead, n, 0.0, thetaR) +
           seriesMoment(behind, n, thetaR, static_cast<double>(std::numbers::pi));
  };
  return {integral(1), integral(2)};
}

// The quarter-chord moment is (pi/4) (A2 - A1): zero where the two integrals are equal.
double quarterChordMomentMeasure(double r, double p) {
  const CamberIntegrals i = reflexedIntegrals(r, p);
  return i.second - i.first;
}

// Steps of the search for the first change of sign of the moment between p and 1, and the
// bisection passes that then narrow it to the double's resolution.
constexpr int kReflexSearchSteps = 1000;
constexpr int kReflexBisections = 200;

}  // namespace

std::optional<double> solveReflexedBreakPoint(double p) {
  if (!(p > 0.0 && p < 1.0)) return std::nullopt;
  const double step = (1.0 - p) / kReflexSearchSteps;
  double low = p;
  double lowMoment = quarterChordMomentMeasure(low, p);
  for (int i = 1; i < kReflexSearchSteps; ++i) {
    const double high = p + step * i;
    const double highMoment = quarterChordMomentMeasure(high, p);
    if (!std::isfinite(highMoment)) return std::nullopt;
    if ((lowMoment < 0.0) != (highMoment < 0.0)) {
      double a = low, b = high;
      for (int pass = 0; pass < kReflexBisections && b - a > 0.0; ++pass) {
        const double middle = 0.5 * (a + b);
        if (middle <= a || middle >= b) break;
        if ((quarterChordMomentMeasure(middle, p) < 0.0) == (lowMoment < 0.0))
          a = middle;
        else
          b = middle;
      }
      return 0.5 * (a + b);
    }
    low = high;
    lowMoment = highMoment;
  }
  return std::nullopt;
}

float arcSine(float a) {
  // The ends are exact so that no root of 0 is taken; beyond them the angle stays at the end.
  const float halfPi = static_cast<float>(static_cast<double>(kPi) / 2.0);
  if (a == 0.0f) return 0.0f;
  if (a >= 1.0f) return halfPi;
  if (a <= -1.0f) return -halfPi;
  // asin(a) = atan(a / sqrt(1 - a^2))
  const double ad = a;
  return static_cast<float>(std::atan(ad / std::sqrt(1.0 - ad * ad)));
}

std::optional<float> solveBreakPoint(float p) {
  // r <- r p / pc from r = p / 2 until pc is within the tolerance of p. Each r and pc is stored
  // as a float. The product r (1 - sqrt(r/3)) rises to 4/9 at r = 4/3 and is 1 - 1/sqrt(3) at
  // r = 1, so only 0 < p < 0.4226 gives a usable r.
  float r = static_cast<float>(p / 2.0);
  for (int pass = 0; pass < kBreakPointPasses; ++pass) {
    const float pc = maximumCamberPosition(r);
    if (!(std::fabs(static_cast<double>(p) - pc) > kBreakPointTolerance)) {
      if (r > 0.0f && r < 1.0f) return r;
      return std::nullopt;
    }
    r = static_cast<float>(static_cast<double>(r) * p / pc);
  }
  return std::nullopt;
}

namespace {

/// The standard line's constants once r is known: k1 = 9 c / Q, where 9 c = 6 x the design
/// lift coefficient 0.15 L; k21 is not used by the standard line.
FiveDigitMeanLine standardLine(double r, double k1, double k21) {
  FiveDigitMeanLine line;
  line.r = r;
  line.k1 = k1;
  line.k21 = k21;
  line.r3 = std::pow(r, 3.0);
  line.tail = k21 * std::pow(1.0 - r, 3.0);
  return line;
}

// The standard line in single precision: r puts the maximum camber at p to 1e-4, Q gives the
// design lift, each constant stored as a float.
std::optional<FiveDigitMeanLine> singlePrecisionStandardLine(float c, float p) {
  const std::optional<float> breakPoint = solveBreakPoint(p);
  if (!breakPoint) return std::nullopt;
  const float q = liftIntegral(*breakPoint);
  if (!(std::isfinite(q) && q != 0.0f)) return std::nullopt;
  const double r = *breakPoint;
  return standardLine(r, static_cast<float>(9.0 * c / q),
                      static_cast<float>(reflexedTailRatio(r, p)));
}

// Passes of the double-precision bisections: each halves the bracket, so 200 reach the
// double's resolution long before the bound.
constexpr int kBisections = 200;

// The standard line in double precision: r (1 - sqrt(r/3)) = p solved by bisection on
// 0 < r < 1 (the product rises there from 0 to 1 - 1/sqrt(3)), then Q and k1 in double.
std::optional<FiveDigitMeanLine> computedStandardLine(double c, double p) {
  const auto position = [](double r) { return r * (1.0 - std::sqrt(r / 3.0)); };
  if (!(p > 0.0 && p < position(1.0))) return std::nullopt;
  double low = 0.0, high = 1.0;
  for (int pass = 0; pass < kBisections; ++pass) {
    const double middle = 0.5 * (low + high);
    if (middle <= low || middle >= high) break;
    (position(middle) < p ? low : high) = middle;
  }
  const double r = 0.5 * (low + high);
  const double numerator = (3.0 * r - 7.0 * r * r) + (8.0 * r * r * r - 4.0 * std::pow(r, 4.0));
  const double q = numerator / std::sqrt((1.0 - r) * r) -
                   (1.0 - 2.0 * r) * 1.5 * (std::numbers::pi / 2.0 - std::asin(1.0 - 2.0 * r));
  if (!(std::isfinite(q) && q != 0.0)) return std::nullopt;
  return standardLine(r, 9.0 * c / q, reflexedTailRatio(r, p));
}

// The reflexed line: r gives no moment about the quarter chord, k21 puts the maximum camber
// at p, and k1 gives the design lift pi A1 = 0.15 L = 1.5 c. In single precision r, k1 and k21
// are each stored as a float.
std::optional<FiveDigitMeanLine> reflexedMeanLine(double c, double p, bool singlePrecision) {
  const std::optional<double> breakPoint = solveReflexedBreakPoint(p);
  if (!breakPoint) return std::nullopt;
  const auto stored = [singlePrecision](double v) {
    return singlePrecision ? static_cast<double>(static_cast<float>(v)) : v;
  };
  const double r = stored(*breakPoint);
  if (!(r > 0.0 && r < 1.0)) return std::nullopt;
  const double k21 = reflexedTailRatio(r, p);
  // pi A1 = 2 k1 x the integral of the unit slope times cos theta.
  const double k1 = 1.5 * c / (2.0 * reflexedIntegrals(r, p).first);
  if (!(std::isfinite(k1) && std::isfinite(k21))) return std::nullopt;
  FiveDigitMeanLine line = standardLine(r, stored(k1), stored(k21));
  line.reflexed = true;
  return line;
}

// The published rows for the design lift 0.3 (L = 2), by the second digit.
struct PublishedRow {
  double r, k1, k21;
};
constexpr PublishedRow kPublishedStandard[] = {
    {0.0580, 361.4, 0.0}, {0.1260, 51.64, 0.0}, {0.2025, 15.957, 0.0},
    {0.2900, 6.643, 0.0}, {0.3910, 3.230, 0.0}};
// The reflexed rows start at P = 2 (221).
constexpr PublishedRow kPublishedReflexed[] = {
    {0.1300, 51.99, 0.000764}, {0.2170, 15.793, 0.00677},
    {0.3180, 6.520, 0.0303}, {0.4410, 3.191, 0.1355}};

}  // namespace

std::optional<FiveDigitMeanLine> publishedFiveDigitMeanLine(float digitL, float digitP,
                                                            float digitQ) {
  const bool reflexed = digitQ == 1.0f;
  if (!(digitQ == 0.0f || reflexed) || digitP != std::floor(digitP)) return std::nullopt;
  const int first = reflexed ? 2 : 1;
  if (digitP < static_cast<float>(first) || digitP > 5.0f) return std::nullopt;
  const PublishedRow& row = (reflexed ? kPublishedReflexed : kPublishedStandard)
      [static_cast<std::size_t>(digitP) - static_cast<std::size_t>(first)];
  // k1 is tabulated for L = 2 and scales with the design lift; r and k2/k1 do not change.
  FiveDigitMeanLine line = standardLine(row.r, row.k1 * digitL / 2.0, row.k21);
  line.reflexed = reflexed;
  return line;
}

std::optional<FiveDigitMeanLine> solveFiveDigitMeanLine(float digitL, float digitP, float digitQ,
                                                        MeanLineConstants constants) {
  if (constants == MeanLineConstants::Published) {
    if (auto line = publishedFiveDigitMeanLine(digitL, digitP, digitQ)) return line;
  }
  // Every third digit up to 0 is the standard line, every one above 0 the reflexed line.
  const bool reflexed = digitQ > 0.0f;
  if (constants == MeanLineConstants::SinglePrecision) {
    const float c = static_cast<float>(digitL / 10.0);
    const float p = static_cast<float>(digitP / 20.0);
    return reflexed ? reflexedMeanLine(c, p, true) : singlePrecisionStandardLine(c, p);
  }
  const double c = digitL / 10.0, p = digitP / 20.0;
  return reflexed ? reflexedMeanLine(c, p, false) : computedStandardLine(c, p);
}

template <typename Real>
BasicMeanLinePoint<Real> fiveDigitMeanLinePoint(const FiveDigitMeanLine& line, Real x) {
  const double xd = x, r = line.r, k = line.k1 / 6.0, k21 = line.k21;
  const double r3 = line.r3;
  if (!line.reflexed) {
    if (x <= line.r) {
      // yc = k1/6 (x^3 - 3r x^2 + r^2 (3 - r) x), dyc/dx = k1/6 (3x^2 - 6r x + r^2 (3 - r))
      return {static_cast<Real>(
                  k * (xd * xd * xd - 3.0 * r * std::pow(xd, 2.0) + r * r * (3.0 - r) * xd)),
              static_cast<Real>(k * (3.0 * std::pow(xd, 2.0) - 6.0 * r * xd + r * r * (3.0 - r)))};
    }
    // yc = k1/6 r^3 (1 - x), dyc/dx = -k1/6 r^3
    return {static_cast<Real>(k * r3 * (1.0 - xd)), static_cast<Real>(-k * r3)};
  }
  const double tail = line.tail;
  if (x <= line.r) {
    // yc = k1/6 ((x - r)^3 - k21 (1 - r)^3 x - r^3 x + r^3)
    // dyc/dx = k1/6 (3 (x - r)^2 - k21 (1 - r)^3 - r^3)
    return {static_cast<Real>(k * (std::pow(xd - r, 3.0) - tail * xd - r3 * xd + r3)),
            static_cast<Real>(k * (3.0 * std::pow(xd - r, 2.0) - tail - r3))};
  }
  // yc = k1/6 (k21 (x - r)^3 - k21 (1 - r)^3 x - r^3 x + r^3)
  // dyc/dx = k1/6 (3 k21 (x - r)^2 - k21 (1 - r)^3 - r^3)
  return {static_cast<Real>(k * (k21 * std::pow(xd - r, 3.0) - tail * xd - r3 * xd + r3)),
          static_cast<Real>(k * (3.0 * k21 * std::pow(xd - r, 2.0) - tail - r3))};
}

template BasicMeanLinePoint<float> fiveDigitMeanLinePoint(const FiveDigitMeanLine&, float);
template BasicMeanLinePoint<double> fiveDigitMeanLinePoint(const FiveDigitMeanLine&, double);

bool hasFiveDigitMeanLine(const DesignationDigits& d) {
  // Without camber the mean line is not used, so any second digit will do.
  return d.digitL == 0.0f ||
         solveFiveDigitMeanLine(d.digitL, d.digitP, 0.0f, d.meanLineConstants).has_value();
}

bool isStandardOrReflexed(const DesignationDigits& d) { return d.digitQ >= 0.0f && d.digitQ <= 1.0f; }

float fiveDigitNumber(const DesignationDigits& d) {
  return toFloat(d.digitL * 10000.0 + d.digitP * 1000.0 + d.digitQ * 100.0 +
                 static_cast<double>(d.digitsTC));
}

template <typename Real>
BasicMeanLinePoint<Real> fiveDigitMeanLineAt(const std::optional<FiveDigitMeanLine>& line, Real x) {
  return line ? fiveDigitMeanLinePoint(*line, x) : BasicMeanLinePoint<Real>{};
}

template MeanLinePoint fiveDigitMeanLineAt(const std::optional<FiveDigitMeanLine>&, float);
template BasicMeanLinePoint<double> fiveDigitMeanLineAt(const std::optional<FiveDigitMeanLine>&,
                                                        double);

std::optional<FiveDigitMeanLine> fiveDigitMeanLineOf(const DesignationDigits& d) {
  if (d.digitL == 0.0f) return std::nullopt;
  return solveFiveDigitMeanLine(d.digitL, d.digitP, d.digitQ, d.meanLineConstants);
}

namespace {

template <typename Real>
BasicSectionLaws<Real> fiveDigitLawsOf(const DesignationDigits& d, std::span<const Real> stations) {
  const Real t = static_cast<Real>(d.digitsTC / 100.0);
  const std::optional<FiveDigitMeanLine> line = fiveDigitMeanLineOf(d);
  return evaluateLaws(
      stations, t, [&](Real x) { return fourDigitThickness(x, t, d.closedTrailingEdge); },
      [&](Real x) { return fiveDigitMeanLineAt(line, x); });
}

}  // namespace

SectionLaws fiveDigitLaws(const DesignationDigits& d, std::span<const float> stations) {
  return fiveDigitLawsOf(d, stations);
}

PreciseSectionLaws fiveDigitLaws(const DesignationDigits& d, std::span<const double> stations) {
  return fiveDigitLawsOf(d, stations);
}

std::string fiveDigitDesignation(const DesignationDigits& d) {
  return plainNumber(fiveDigitNumber(d));
}

}  // namespace kestrel
