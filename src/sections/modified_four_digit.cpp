#include "sections/modified_four_digit.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"
#include "sections/four_digit.h"

namespace kestrel {
namespace {

// Half thickness at the trailing edge, as a fraction of 5 t.
constexpr float kTrailingEdgeTerm = 0.002f;

}  // namespace

ModifiedFourDigitLaw modifiedFourDigitLaw(float xm, float leadingEdgeIndex) {
  // Each coefficient is stored as a float before the next one uses it, in this order; the
  // constants of the laws are exact decimals, as in every other law of the program.
  ModifiedFourDigitLaw law;
  const double x = xm, aft = 1.0 - x, index = leadingEdgeIndex;
  law.xm = xm;
  law.d0 = kTrailingEdgeTerm;
  // d1 = (2.24 - 5.42 xm + 12.3 xm^2) / ((1 - 0.878 xm) 10): the trailing-edge slope.
  law.d1 = static_cast<float>((2.24 - 5.42 * x + 12.3 * std::pow(x, 2.0)) /
                              ((1.0 - 0.878 * x) * 10.0));
  // d2 = (0.294 - 2 (1 - xm) d1) / (1 - xm)^2
  law.d2 = static_cast<float>((0.294 - 2.0 * aft * law.d1) / std::pow(aft, 2.0));
  // d3 = ((1 - xm) d1 + (-0.196)) / (1 - xm)^3
  law.d3 = static_cast<float>((aft * law.d1 + (-0.196)) / std::pow(aft, 3.0));
  // a0 = 0.296904 I / 6: the leading-edge radius term (I = 6 is the 4-digit nose).
  law.a0 = static_cast<float>(0.296904 * index / 6.0);
  // rho1 = (1 - xm)^2 / ((0.588 - 2 d1 (1 - xm)) 5): the curvature at xm, an intermediate only.
  const float rho1 = static_cast<float>(std::pow(aft, 2.0) / ((0.588 - 2.0 * law.d1 * aft) * 5.0));
  const double a0 = law.a0, rho = rho1;
  // a1 = 0.3/xm - 15 a0 / (8 sqrt(xm)) - xm / (10 rho1)
  law.a1 = static_cast<float>(0.3 / x - 15.0 * a0 / (8.0 * std::sqrt(x)) - x / (10.0 * rho));
  // a2 = -0.3/xm^2 + 5 a0 / (4 xm^1.5) + 0.2/rho1
  law.a2 = static_cast<float>(-0.3 / std::pow(x, 2.0) + 5.0 * a0 / (4.0 * std::pow(x, 1.5)) +
                              0.2 / rho);
  // a3 = 0.1/xm^3 - 0.375 a0 / xm^2.5 - 0.1 / (rho1 xm)
  law.a3 = static_cast<float>(0.1 / std::pow(x, 3.0) - 0.375 * a0 / std::pow(x, 2.5) -
                              0.1 / (rho * x));
  return law;
}

float modifiedFourDigitThickness(float t, const ModifiedFourDigitLaw& law, float x) {
  const double xd = x, td = t;
  if (x <= law.xm) {
    // Forward: yt = 5 t (a0 sqrt(x) + a1 x + a2 x^2 + a3 x^3).
    const double root = std::sqrt(std::max(xd, 0.0));
    return static_cast<float>(
        5.0 * td *
        (law.a0 * root + law.a1 * xd + law.a2 * std::pow(xd, 2.0) + law.a3 * (xd * xd * xd)));
  }
  // Aft: yt = 5 t ((1 - x) d1 + d0 + (1 - x)^2 d2 + (1 - x)^3 d3); 0.01 t at x = 1.
  const double aft = 1.0 - xd;
  return static_cast<float>(
      5.0 * td *
      (aft * law.d1 + law.d0 + std::pow(aft, 2.0) * law.d2 + (aft * aft * aft) * law.d3));
}

bool isUsableThicknessPosition(float digitT) {
  // xm = T / 10 and 1 - xm divide the coefficients and sqrt(xm) must exist.
  return digitT > 0.0f && digitT < 10.0f;
}

bool holdsThicknessLaw(float digitT) {
  // Aft of 0.6 the fitted coefficients no longer put the maximum at xm: at T = 6.2 it lies at
  // 0.47, and 0012-67, -68 and -69 come out 0.16, 0.38 and 0.90 thick.
  return isUsableThicknessPosition(digitT) && digitT <= kLastThicknessPosition;
}

std::string appendedDesignation(float designationNumber, const DesignationDigits& d) {
  const float appended = toFloat(d.digitIP * 10.0 + static_cast<double>(d.digitT));
  return plainNumber(designationNumber) + "-" + plainNumber(appended);
}

SectionLaws modifiedFourDigitLaws(const DesignationDigits& d, std::span<const float> stations) {
  const float m = toFloat(d.digitM / 100.0);
  const float p = toFloat(d.digitP / 10.0);
  const float t = toFloat(d.digitsTC / 100.0);
  const float xm = toFloat(d.digitT / 10.0);
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(xm, d.digitIP);
  return evaluateLaws(
      stations, t, [&](float x) { return modifiedFourDigitThickness(t, law, x); },
      [&](float x) { return fourDigitMeanLine(x, m, p); });
}

std::string modifiedFourDigitDesignation(const DesignationDigits& d) {
  return appendedDesignation(fourDigitNumber(d), d);
}

}  // namespace kestrel
