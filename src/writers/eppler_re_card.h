#pragma once
// The "RE" card of an Eppler deck: the boundary-layer printout option, the combinations of a
// Reynolds number with a transition model, and the locations of fixed transition.

#include "writers/writer.h"

namespace kestrel {

/// Writes the help text on the transition models and roughness levels (13 lines).
void showTransitionHelp(Console& console);

/// Asks the printout option and the combinations, and writes the "RE" card as one line.
void writeReCard(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
