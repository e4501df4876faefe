#pragma once
// The sixteen standard colour numbers of the graphics screen, which the text screen of the
// console shares: the preview draws in them and the console shows them.

namespace kestrel {

/// The sixteen standard text colour numbers.
enum class Colour {
  Black = 0, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};

}  // namespace kestrel
