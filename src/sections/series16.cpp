#include "sections/series16.h"

#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"
#include "sections/modified_four_digit.h"

namespace kestrel {
namespace {

// Leading-edge radius index and position of maximum thickness of every 16-series section.
constexpr float kLeadingEdgeIndex = 4.0f;
constexpr float kThicknessPosition = 0.5f;

}  // namespace

MeanLinePoint uniformLoadMeanLine(float x, float cl) {
  if (!(x > 0.0f && x < 1.0f)) return {};
  const double xd = x;
  const double factor = -cl / (4.0 * static_cast<double>(kPi));
  const double lnAft = std::log(1.0 - xd), lnX = std::log(xd);
  // yc = (-cl / (4 PI)) ((1 - x) ln(1 - x) + ln(x) x)
  const double camber = factor * ((1.0 - xd) * lnAft + lnX * xd);
  // dyc/dx = (-cl / (4 PI)) (-1/(1 - x) - ln(1 - x) + x/(1 - x) + ln(x) + 1), summed left to
  // right; it equals cl / (4 PI) ln((1 - x) / x).
  const double slope = factor * (-1.0 / (1.0 - xd) - lnAft + xd / (1.0 - xd) + lnX + 1.0);
  return {static_cast<float>(camber), static_cast<float>(slope)};
}

SectionLaws series16Laws(const DesignationDigits& d, std::span<const float> stations) {
  const float cl = toFloat(d.digitM / 10.0);
  const float t = toFloat(d.digitsTC / 100.0);
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(kThicknessPosition, kLeadingEdgeIndex);
  const bool cambered = d.digitM != 0.0f;
  return evaluateLaws(
      stations, t, [&](float x) { return modifiedFourDigitThickness(t, law, x); },
      [&](float x) { return cambered ? uniformLoadMeanLine(x, cl) : MeanLinePoint{}; });
}

std::string series16Designation(const DesignationDigits& d) {
  return plainNumber(toFloat(d.seriesDigits * 1000.0 + d.digitM * 100.0 +
                             static_cast<double>(d.digitsTC)));
}

}  // namespace kestrel
