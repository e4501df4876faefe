#include "sections/modified_five_digit.h"

#include <optional>

#include "core/numbers.h"
#include "sections/five_digit.h"
#include "sections/modified_four_digit.h"

namespace kestrel {

SectionLaws modifiedFiveDigitLaws(const DesignationDigits& d, std::span<const float> stations) {
  const float t = toFloat(d.digitsTC / 100.0);
  const float xm = toFloat(d.digitT / 10.0);
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(xm, d.digitIP);
  const std::optional<FiveDigitMeanLine> line = fiveDigitMeanLineOf(d);
  return evaluateLaws(
      stations, t, [&](float x) { return modifiedFourDigitThickness(t, law, x); },
      [&](float x) { return fiveDigitMeanLineAt(line, x); });
}

std::string modifiedFiveDigitDesignation(const DesignationDigits& d) {
  return appendedDesignation(fiveDigitNumber(d), d);
}

}  // namespace kestrel
