#pragma once
// The family menu: each row's printed line and the generator it dispatches to.

#include <vector>

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

using SectionGenerator = void (*)(Workspace& workspace, Console& console);

struct FamilyRow {
  /// A family number at most this value selects the row (first match in menu order)...
  float upperBound;
  /// ...unless the row takes only its exact value (the 6-series row: 5 < f < 6 is 6A-series).
  bool exactOnly;
  const char* menuLine;
  SectionGenerator generator;
};

/// The eight families in menu order.
const std::vector<FamilyRow>& familyRows();

/// The generator for a family number by the at-most rules; nullptr above 8 (restart).
SectionGenerator generatorForFamily(float family);

}  // namespace kestrel
