#pragma once
// The whole life of the program: one pass of the fixed dialogue from the title to the file.

#include <string>

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Sets the start values: the limits and PI.
void startUp(Workspace& workspace);

/// Runs the dialogue to the end. Returns "" when the file was written, otherwise the reason
/// it could not be. Throws EndOfInput when the answers run out.
std::string runDialogue(Workspace& workspace, Console& console);

/// "NACA " + designation + " AIRFOIL".
std::string buildSectionTitle(const std::string& designation);

}  // namespace kestrel
