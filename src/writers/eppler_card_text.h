#pragma once
// Small pieces of text of the Eppler analysis cards: integers formed from typed values,
// single digits, right-justified numbers, the angle code and the flap card.

#include <string>

namespace kestrel {

/// The largest integer not above `exact`, where `exact` is a product or quotient formed in
/// double precision from typed floats (so 1000 * 0.7f gives 699).
float cardFloor(double exact);

/// The first digit of the plain number text of a value (after its sign position): 20 gives
/// "2", -2 gives "2", 0.5 gives "0".
std::string firstDigit(float value);

/// The plain number text without its sign position, with blanks in front up to 5 columns
/// (none when it is 5 characters or longer).
std::string rightJustifiedIn5(float value);

/// The first five characters of the plain number text (the whole text when shorter).
std::string firstFiveCharacters(float value);

/// The most angles of attack the "ALFA" card (80 columns) holds.
inline constexpr float kMaxAnglesOfAttack = 14.0f;

/// The "ALFA" angle code from the angle reference (1 chord, 2 zero-lift line) and the output
/// choice (1 v/V, 2 Cp).
float alfaAngleCode(float angleReference, float outputChoice);

/// The "FLAP" card for a hinge at (xh, yh) and a deflection in degrees.
std::string flapCard(float hingeX, float hingeY, float deflection);

}  // namespace kestrel
