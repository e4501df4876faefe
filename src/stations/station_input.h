#pragma once
// Output stations typed in by the user or read from a text file.

#include <istream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "driver/workspace.h"

namespace kestrel {

/// Asks for the count and every point until the first is 0 and the last is 1.
void enterStationsManually(Workspace& workspace, Console& console);

/// Asks for a file name until a usable station file has been read.
void readStationsFromFile(Workspace& workspace, Console& console);

/// Reads the numbers of a station file into inputStations 1..n, never more than the arrays
/// hold. Returns "" and sets pointCount, or the reason the file cannot be used.
std::string loadStationFile(const std::string& name, Workspace& workspace);

/// Reads the numbers of a station text into inputStations 1..n, as loadStationFile does.
std::string readStationValues(std::istream& in, Workspace& workspace);

/// Asks a point count until it is a whole number from 2 to the airfoil point limit.
float askPointCount(const Workspace& workspace, Console& console, std::string_view prompt);

}  // namespace kestrel
