#pragma once
// The NACA 5-digit section: the 4-digit thickness law and the cubic 5-digit mean line,
// standard or reflexed, whose constants are solved from the designation. The mean line also
// serves the modified 5-digit section.

#include <optional>

#include "console/console.h"
#include "driver/workspace.h"
#include "sections/four_digit.h"

namespace kestrel {

/// The angle whose sine is a, in radians: exactly 0, pi/2 and -pi/2 for 0, 1 and -1; values
/// beyond -1..1 are taken as -1 or 1.
float arcSine(float a, float pi);

/// The break point r for the position of maximum camber p, by the fixed-point iteration;
/// nullopt when it does not settle within the pass bound or settles outside 0 < r < 1.
std::optional<float> solveBreakPoint(float p);

/// The constants of one 5-digit mean line.
struct FiveDigitMeanLine {
  float r = 0.0f;    ///< chordwise break point
  float k1 = 0.0f;   ///< mean-line factor
  float k21 = 0.0f;  ///< k2 / k1 of the reflexed line
  bool reflexed = false;
};

/// The mean line of the digits L, P and Q (standard for Q <= 0, reflexed above); nullopt when
/// no break point exists for P.
std::optional<FiveDigitMeanLine> solveFiveDigitMeanLine(float digitL, float digitP, float digitQ,
                                                        float pi);

/// Ordinate and slope of the mean line at station x.
MeanLinePoint fiveDigitMeanLinePoint(const FiveDigitMeanLine& line, float x);

/// Asks for the first three digits and the last two into digitL, digitP, digitQ and digitsTC,
/// asking the second again while it gives no mean line (only when the first is not 0).
void askFiveDigitDesignation(Workspace& workspace, Console& console);

/// Writes the out-of-range message when the third digit is below 0 or above 1.
void reportThirdDigitRange(const Workspace& workspace, Console& console);

/// 10000 L + 1000 P + 100 Q + T/C, the designation number of a 5-digit section.
float fiveDigitNumber(const Workspace& workspace);

/// Asks for the digits and fills stations, thickness, camber and camberSlope.
void generateFiveDigit(Workspace& workspace, Console& console);

}  // namespace kestrel
