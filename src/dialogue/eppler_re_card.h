#pragma once
// The "RE" card of an Eppler deck: the boundary-layer printout option, the combinations of a
// Reynolds number with a transition model, and the locations of fixed transition.

#include <string>

namespace kestrel {

class Console;

/// Writes the help text on the transition models and roughness levels (13 lines).
void showTransitionHelp(Console& console);

/// Asks the printout option and the combinations; returns the "RE" card (one line, no line end).
std::string askReCard(Console& console);

}  // namespace kestrel
