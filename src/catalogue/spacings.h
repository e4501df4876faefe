#pragma once
// The station spacings, one row each: the number, the name and the distribution. The dialogue's
// menu lines and questions stand beside them in dialogue/.

#include <string>
#include <string_view>
#include <vector>

#include "stations/distributions.h"

namespace kestrel {

struct SpacingRow {
  float value;
  /// The name the command line and the page take, or nullptr for stations read or typed.
  const char* name;
  /// What the name means, as the page shows it; nullptr with the name.
  const char* description;
  /// The distribution, or nullptr for stations read or typed.
  StationDistribution distribution;
  /// The same distribution in double, for the textbook frame.
  PreciseStationDistribution preciseDistribution = nullptr;
};

/// The six spacings in menu order.
const std::vector<SpacingRow>& spacingRows();

/// The row of exactly this number; nullptr for any other value.
const SpacingRow* spacingForNumber(float spacing);

/// The row of a distribution's name or number ("cosine", "4"); nullptr for none, and for the
/// spacings without a distribution.
const SpacingRow* distributionByName(std::string_view name);

/// The distributions' names joined by `separator` ("equal, ..., cosine").
std::string distributionNames(std::string_view separator);

/// The highest number of a spacing with a distribution.
int lastDistributionNumber();

}  // namespace kestrel
