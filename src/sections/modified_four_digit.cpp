#include "sections/modified_four_digit.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"
#include "sections/four_digit.h"

namespace kestrel {
namespace {

// Half thickness at the trailing edge, as a fraction of 5 t.
constexpr double kTrailingEdgeTerm = 0.002;

}  // namespace

template <typename Real>
BasicModifiedFourDigitLaw<Real> modifiedFourDigitLaw(Real xm, Real leadingEdgeIndex) {
  // Each coefficient is stored in the law's number type before the next one uses it, in this
  // order (in the chord frame a float, on which its files rest); the constants of the laws are
  // exact decimals, as in every other law of the program.
  BasicModifiedFourDigitLaw<Real> law;
  const double x = xm, aft = 1.0 - x, index = leadingEdgeIndex;
  law.xm = xm;
  law.d0 = static_cast<Real>(kTrailingEdgeTerm);
  // d1 = (2.24 - 5.42 xm + 12.3 xm^2) / ((1 - 0.878 xm) 10): the trailing-edge slope.
  law.d1 = static_cast<Real>((2.24 - 5.42 * x + 12.3 * std::pow(x, 2.0)) /
                              ((1.0 - 0.878 * x) * 10.0));
  // d2 = (0.294 - 2 (1 - xm) d1) / (1 - xm)^2
  law.d2 = static_cast<Real>((0.294 - 2.0 * aft * law.d1) / std::pow(aft, 2.0));
  // d3 = ((1 - xm) d1 + (-0.196)) / (1 - xm)^3
  law.d3 = static_cast<Real>((aft * law.d1 + (-0.196)) / std::pow(aft, 3.0));
  // a0 = 0.296904 I / 6: the leading-edge radius term (I = 6 is the 4-digit nose).
  law.a0 = static_cast<Real>(0.296904 * index / 6.0);
  // rho1 = (1 - xm)^2 / ((0.588 - 2 d1 (1 - xm)) 5): the curvature at xm, an intermediate only.
  const Real rho1 = static_cast<Real>(std::pow(aft, 2.0) / ((0.588 - 2.0 * law.d1 * aft) * 5.0));
  const double a0 = law.a0, rho = rho1;
  // a1 = 0.3/xm - 15 a0 / (8 sqrt(xm)) - xm / (10 rho1)
  law.a1 = static_cast<Real>(0.3 / x - 15.0 * a0 / (8.0 * std::sqrt(x)) - x / (10.0 * rho));
  // a2 = -0.3/xm^2 + 5 a0 / (4 xm^1.5) + 0.2/rho1
  law.a2 = static_cast<Real>(-0.3 / std::pow(x, 2.0) + 5.0 * a0 / (4.0 * std::pow(x, 1.5)) +
                              0.2 / rho);
  // a3 = 0.1/xm^3 - 0.375 a0 / xm^2.5 - 0.1 / (rho1 xm)
  law.a3 = static_cast<Real>(0.1 / std::pow(x, 3.0) - 0.375 * a0 / std::pow(x, 2.5) -
                              0.1 / (rho * x));
  return law;
}

template <typename Real>
Real modifiedFourDigitThickness(Real t, const BasicModifiedFourDigitLaw<Real>& law, Real x) {
  const double xd = x, td = t;
  if (x <= law.xm) {
    // Forward: yt = 5 t (a0 sqrt(x) + a1 x + a2 x^2 + a3 x^3).
    const double root = std::sqrt(std::max(xd, 0.0));
    return static_cast<Real>(
        5.0 * td *
        (law.a0 * root + law.a1 * xd + law.a2 * std::pow(xd, 2.0) + law.a3 * (xd * xd * xd)));
  }
  // Aft: yt = 5 t ((1 - x) d1 + d0 + (1 - x)^2 d2 + (1 - x)^3 d3); 0.01 t at x = 1.
  const double aft = 1.0 - xd;
  return static_cast<Real>(
      5.0 * td *
      (aft * law.d1 + law.d0 + std::pow(aft, 2.0) * law.d2 + (aft * aft * aft) * law.d3));
}

template BasicModifiedFourDigitLaw<float> modifiedFourDigitLaw(float, float);
template BasicModifiedFourDigitLaw<double> modifiedFourDigitLaw(double, double);
template float modifiedFourDigitThickness(float, const BasicModifiedFourDigitLaw<float>&, float);
template double modifiedFourDigitThickness(double, const BasicModifiedFourDigitLaw<double>&,
                                           double);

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

namespace {

template <typename Real>
BasicSectionLaws<Real> modifiedFourDigitLawsOf(const DesignationDigits& d,
                                               std::span<const Real> stations) {
  const Real m = static_cast<Real>(d.digitM / 100.0);
  const Real p = static_cast<Real>(d.digitP / 10.0);
  const Real t = static_cast<Real>(d.digitsTC / 100.0);
  const Real xm = static_cast<Real>(d.digitT / 10.0);
  const BasicModifiedFourDigitLaw<Real> law =
      modifiedFourDigitLaw(xm, static_cast<Real>(d.digitIP));
  return evaluateLaws(
      stations, t, [&](Real x) { return modifiedFourDigitThickness(t, law, x); },
      [&](Real x) { return fourDigitMeanLine(x, m, p); });
}

}  // namespace

SectionLaws modifiedFourDigitLaws(const DesignationDigits& d, std::span<const float> stations) {
  return modifiedFourDigitLawsOf(d, stations);
}

PreciseSectionLaws modifiedFourDigitLaws(const DesignationDigits& d,
                                         std::span<const double> stations) {
  return modifiedFourDigitLawsOf(d, stations);
}

std::string modifiedFourDigitDesignation(const DesignationDigits& d) {
  return appendedDesignation(fourDigitNumber(d), d);
}

}  // namespace kestrel
