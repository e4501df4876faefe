/*
 * Builds the section's laws by handing evaluateLaws two callbacks, one for half thickness and one
 * for the mean line, which it calls at each station. The float and double overloads share one
 * template, so results stay in the stations' number type.
 */
#include "sections/modified_five_digit.h"

#include <optional>

#include "core/numbers.h"
#include "sections/five_digit.h"
#include "sections/modified_four_digit.h"

namespace kestrel {

namespace {

template <typename Real>
BasicSectionLaws<Real> modifiedFiveDigitLawsOf(const DesignationDigits& d,
                                               std::span<const Real> stations) {
  const Real t = static_cast<Real>(d.digitsTC / 100.0);
  // T = 3 gives xm = 0.3. T must lie strictly between 0 and 10, since xm and 1 - xm divide the
  // coefficients; nothing here checks it.
  const Real xm = static_cast<Real>(d.digitT / 10.0);
  const BasicModifiedFourDigitLaw<Real> law =
      modifiedFourDigitLaw(xm, static_cast<Real>(d.digitIP));
  // Stays optional: fiveDigitMeanLineAt receives it even when empty.
  const std::optional<FiveDigitMeanLine> line = fiveDigitMeanLineOf(d);
  return evaluateLaws(
      stations, t, [&](Real x) { return modifiedFourDigitThickness(t, law, x); },
      [&](Real x) { return fiveDigitMeanLineAt(line, x); });
}

}  // namespace

SectionLaws modifiedFiveDigitLaws(const DesignationDigits& d, std::span<const float> stations) {
  return modifiedFiveDigitLawsOf(d, stations);
}

PreciseSectionLaws modifiedFiveDigitLaws(const DesignationDigits& d,
                                         std::span<const double> stations) {
  return modifiedFiveDigitLawsOf(d, stations);
}

std::string modifiedFiveDigitDesignation(const DesignationDigits& d) {
  return appendedDesignation(fiveDigitNumber(d), d);
}

}  // namespace kestrel
