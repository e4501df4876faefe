#pragma once
// The limits dialogue: changing the number of computational points and the point limit.

#include "core/limits.h"

namespace kestrel {

class Console;

/// The two limits a user may change, as typed.
struct DialogueLimits {
  /// Full-cosine stations at which cambered analytic sections are computed.
  float computationalPoints = kDefaultComputationalPoints;
  /// Most points per surface a count, a station file or typed stations may give.
  float airfoilPointLimit = kDefaultAirfoilPointLimit;
};

void runLimitsDialogue(DialogueLimits& limits, Console& console);

}  // namespace kestrel
