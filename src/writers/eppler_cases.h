#pragma once
// The analysis cards of an Eppler deck, composed in a dialogue: "MACH", "ALFA", "DIAG", "RE",
// "CDCL", "FLAP" and the closing "ENDE".

#include <string>

#include "writers/writer.h"

namespace kestrel {

/// The most angles of attack the "ALFA" card (80 columns) and anglesOfAttack hold.
inline constexpr float kMaxAnglesOfAttack = 14.0f;

/// The "ALFA" angle code from the angle reference (1 chord, 2 zero-lift line) and the output
/// choice (1 v/V, 2 Cp).
float alfaAngleCode(float angleReference, float outputChoice);

/// The "FLAP" card for a hinge at (xh, yh) and a deflection in degrees.
std::string flapCard(float hingeX, float hingeY, float deflection);

/// Asks the analysis cases and writes their cards after the geometry block, ending with "ENDE".
void writeEpplerCases(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
