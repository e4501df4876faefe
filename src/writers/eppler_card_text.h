#pragma once
// Small pieces of text shared by the Eppler analysis cards: integers formed from typed values,
// single digits and right-justified numbers.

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

}  // namespace kestrel
