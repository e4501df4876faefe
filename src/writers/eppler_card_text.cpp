/*
 * Forms card fields by rounding down in double precision and then cutting or padding the plain
 * number text, whose first character is kept for the sign.
 */
#include "writers/eppler_card_text.h"

#include <cmath>

#include "core/number_format.h"

namespace kestrel {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

float cardFloor(double exact) { return static_cast<float>(std::floor(exact)); }

std::string firstDigit(float value) {
  const std::string text = plainNumber(value);
  for (char c : text) {
    if (isDigit(c)) return std::string(1, c);
  }
  return "0";
}

std::string rightJustifiedIn5(float value) {
  const std::string digits = plainNumber(value).substr(1);
  if (digits.size() >= 5) return digits;
  return std::string(5 - digits.size(), ' ') + digits;
}

std::string firstFiveCharacters(float value) { return plainNumber(value).substr(0, 5); }

float alfaAngleCode(float angleReference, float outputChoice) {
  // Chord line: 1 with v/V, 3 with Cp; zero-lift line: 0 with v/V, 2 with Cp.
  const float chordLine = angleReference == 1.0f ? 1.0f : 0.0f;
  // Zero-lift line with Cp gives 0 + 2 = 2. Any reference or choice other than 1 is taken as the
  // second option.
  return outputChoice == 1.0f ? chordLine : chordLine + 2.0f;
}

std::string flapCard(float hingeX, float hingeY, float deflection) {
  // Pieces: floor(10000 (1 - xh)), floor(10000 yh), the constant 400, floor(100 d).
  const double xh = hingeX;
  // A hinge at 0.75 gives 2500. Rounding is downwards for negative deflections too: -0.125 degrees
  // gives -13, not -12.
  return "FLAP      " + firstFiveCharacters(cardFloor(10000.0 * (1.0 - xh))) +
         firstFiveCharacters(cardFloor(10000.0 * hingeY)) + "  400" +
         firstFiveCharacters(cardFloor(100.0 * deflection));
}

}  // namespace kestrel
