#pragma once
// The limits dialogue: changing the number of computational points and the point limit.

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

void runLimitsDialogue(ProgramLimits& limits, Console& console);

}  // namespace kestrel
