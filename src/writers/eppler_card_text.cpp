#include "writers/eppler_card_text.h"

#include <cmath>

#include "writers/number_format.h"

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

}  // namespace kestrel
