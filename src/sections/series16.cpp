#include "sections/series16.h"

#include <cmath>
#include <numbers>
#include <type_traits>

#include "core/number_format.h"
#include "core/numbers.h"
#include "sections/modified_four_digit.h"

namespace kestrel {
namespace {

// Leading-edge radius index and position of maximum thickness of every 16-series section.
constexpr float kLeadingEdgeIndex = 4.0f;
constexpr float kThicknessPosition = 0.5f;

}  // namespace

template <typename Real>
BasicMeanLinePoint<Real> uniformLoadMeanLine(Real x, Real cl) {
  if (!(x > Real{0} && x < Real{1})) return {};
  const double xd = x;
  // The chord frame's files rest on PI rounded to a float; double takes PI to its resolution.
  const double pi = std::is_same_v<Real, float> ? static_cast<double>(kPi) : std::numbers::pi;
  const double factor = -cl / (4.0 * pi);
  const double lnAft = std::log(1.0 - xd), lnX = std::log(xd);
  // yc = (-cl / (4 PI)) ((1 - x) ln(1 - x) + ln(x) x)
  const double camber = factor * ((1.0 - xd) * lnAft + lnX * xd);
  // dyc/dx = (-cl / (4 PI)) (-1/(1 - x) - ln(1 - x) + x/(1 - x) + ln(x) + 1), summed left to
  // right; it equals cl / (4 PI) ln((1 - x) / x).
  const double slope = factor * (-1.0 / (1.0 - xd) - lnAft + xd / (1.0 - xd) + lnX + 1.0);
  return {static_cast<Real>(camber), static_cast<Real>(slope)};
}

template BasicMeanLinePoint<float> uniformLoadMeanLine(float, float);
template BasicMeanLinePoint<double> uniformLoadMeanLine(double, double);

namespace {

template <typename Real>
BasicSectionLaws<Real> series16LawsOf(const DesignationDigits& d, std::span<const Real> stations) {
  const Real cl = static_cast<Real>(d.digitM / 10.0);
  const Real t = static_cast<Real>(d.digitsTC / 100.0);
  const BasicModifiedFourDigitLaw<Real> law = modifiedFourDigitLaw(
      static_cast<Real>(kThicknessPosition), static_cast<Real>(kLeadingEdgeIndex));
  const bool cambered = d.digitM != 0.0f;
  return evaluateLaws(
      stations, t, [&](Real x) { return modifiedFourDigitThickness(t, law, x); },
      [&](Real x) {
        return cambered ? uniformLoadMeanLine(x, cl) : BasicMeanLinePoint<Real>{};
      });
}

}  // namespace

SectionLaws series16Laws(const DesignationDigits& d, std::span<const float> stations) {
  return series16LawsOf(d, stations);
}

PreciseSectionLaws series16Laws(const DesignationDigits& d, std::span<const double> stations) {
  return series16LawsOf(d, stations);
}

std::string series16Designation(const DesignationDigits& d) {
  return plainNumber(toFloat(d.seriesDigits * 1000.0 + d.digitM * 100.0 +
                             static_cast<double>(d.digitsTC)));
}

}  // namespace kestrel
