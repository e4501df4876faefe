#pragma once
// The sixteen standard colour numbers of the text screen and the graphics screen.

namespace kestrel {

/// The sixteen standard text colour numbers.
enum class Colour {
  Black = 0, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};

}  // namespace kestrel
