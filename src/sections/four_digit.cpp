#include "sections/four_digit.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"

namespace kestrel {

template <typename Real>
Real fourDigitThickness(Real x, Real t, bool closed) {
  // yt = (1.4845 sqrt(x) - 0.63 x - 1.758 x^2 + (1.4215 x^3 - 0.5075 x^4)) t: five times the
  // published polynomial, so yt is the half thickness; at x = 1 it leaves 0.0105 t. The closed
  // form takes -0.518 (five times -0.1036) for the x^4 term, which leaves 0 at x = 1.
  // x^2 of a float is exact in a double, so x^2 x and x^2 x^2 are the correctly rounded powers.
  const double xd = x, x2 = xd * xd;
  const double root = std::sqrt(std::max(xd, 0.0));
  const double x4Term = closed ? 0.518 : 0.5075;
  const double bracket = 1.4215 * (x2 * xd) - x4Term * (x2 * x2);
  const double sum = 1.4845 * root - 0.63 * xd - 1.758 * std::pow(xd, 2.0) + bracket;
  return static_cast<Real>(sum * t);
}

template <typename Real>
BasicMeanLinePoint<Real> fourDigitMeanLine(Real x, Real m, Real p) {
  if (m == Real{0}) return {};
  const double xd = x, md = m, pd = p;
  if (x > p) {
    // Aft of the maximum camber.
    const double factor = md / std::pow(1.0 - pd, 2.0);
    return {static_cast<Real>(factor * ((1.0 - 2.0 * pd) + (2.0 * pd * xd - xd * xd))),
            static_cast<Real>(2.0 * md / std::pow(1.0 - pd, 2.0) * (pd - xd))};
  }
  // Forward part, the position of the maximum camber included.
  return {static_cast<Real>(md / (pd * pd) * (2.0 * pd * xd - xd * xd)),
          static_cast<Real>(2.0 * md / (pd * pd) * (pd - xd))};
}

template float fourDigitThickness(float, float, bool);
template double fourDigitThickness(double, double, bool);
template BasicMeanLinePoint<float> fourDigitMeanLine(float, float, float);
template BasicMeanLinePoint<double> fourDigitMeanLine(double, double, double);

float fourDigitNumber(const DesignationDigits& d) {
  return toFloat(d.digitM * 1000.0 + d.digitP * 100.0 + static_cast<double>(d.digitsTC));
}

namespace {

template <typename Real>
BasicSectionLaws<Real> fourDigitLawsOf(const DesignationDigits& d, std::span<const Real> stations) {
  const Real m = static_cast<Real>(d.digitM / 100.0);
  const Real p = static_cast<Real>(d.digitP / 10.0);
  const Real t = static_cast<Real>(d.digitsTC / 100.0);
  return evaluateLaws(
      stations, t, [&](Real x) { return fourDigitThickness(x, t, d.closedTrailingEdge); },
      [&](Real x) { return fourDigitMeanLine(x, m, p); });
}

}  // namespace

SectionLaws fourDigitLaws(const DesignationDigits& d, std::span<const float> stations) {
  return fourDigitLawsOf(d, stations);
}

PreciseSectionLaws fourDigitLaws(const DesignationDigits& d, std::span<const double> stations) {
  return fourDigitLawsOf(d, stations);
}

std::string fourDigitDesignation(const DesignationDigits& d) {
  return plainNumber(fourDigitNumber(d));
}

}  // namespace kestrel
