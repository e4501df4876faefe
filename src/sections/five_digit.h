#pragma once
// The NACA 5-digit section: the 4-digit thickness law and the cubic 5-digit mean line,
// standard or reflexed, whose constants are solved from the designation. The mean line also
// serves the modified 5-digit section.

#include <optional>
#include <span>
#include <string>

#include "sections/section_laws.h"

namespace kestrel {

/// The angle whose sine is a, in radians: exactly 0, pi/2 and -pi/2 for 0, 1 and -1; values
/// beyond -1..1 are taken as -1 or 1.
float arcSine(float a);

/// The break point r for the position of maximum camber p, by the fixed-point iteration;
/// nullopt when it does not settle within the pass bound or settles outside 0 < r < 1.
std::optional<float> solveBreakPoint(float p);

/// The break point of the reflexed line whose maximum camber lies at p: the r at which the line
/// has no pitching moment about the quarter chord (the first change of sign of the moment
/// between p and 1); nullopt where there is none.
std::optional<double> solveReflexedBreakPoint(double p);

/// The constants of one 5-digit mean line.
struct FiveDigitMeanLine {
  double r = 0.0;    ///< chordwise break point
  double k1 = 0.0;   ///< mean-line factor
  double k21 = 0.0;  ///< k2 / k1 of the reflexed line (of the standard line: its unused value)
  bool reflexed = false;
  /// r^3 and k21 (1 - r)^3, the same at every station, formed once.
  double r3 = 0.0;
  double tail = 0.0;
};

/// The mean line of the digits L, P and Q (standard for Q <= 0, reflexed above) with the
/// constants asked for; nullopt when no break point exists for P.
std::optional<FiveDigitMeanLine> solveFiveDigitMeanLine(
    float digitL, float digitP, float digitQ,
    MeanLineConstants constants = MeanLineConstants::SinglePrecision);

/// The line of the published table's row of P and Q (standard 210 to 250, reflexed 221 to 251)
/// with k1 scaled to the design lift of L; nullopt for digits without a row.
std::optional<FiveDigitMeanLine> publishedFiveDigitMeanLine(float digitL, float digitP,
                                                            float digitQ);

/// Ordinate and slope of the mean line at station x.
template <typename Real>
BasicMeanLinePoint<Real> fiveDigitMeanLinePoint(const FiveDigitMeanLine& line, Real x);

/// The mean line of a designation: none without camber (L = 0).
std::optional<FiveDigitMeanLine> fiveDigitMeanLineOf(const DesignationDigits& digits);

/// The mean line's point at x, or no camber when there is no line.
template <typename Real>
BasicMeanLinePoint<Real> fiveDigitMeanLineAt(const std::optional<FiveDigitMeanLine>& line, Real x);

/// Whether the second digit gives a mean line (always, without camber).
bool hasFiveDigitMeanLine(const DesignationDigits& digits);

/// Whether the third digit is 0 to 1; others are taken as the nearest line.
bool isStandardOrReflexed(const DesignationDigits& digits);

/// 10000 L + 1000 P + 100 Q + T/C, the designation number of a 5-digit section.
float fiveDigitNumber(const DesignationDigits& digits);

/// The laws of the digits L, P, Q and TC at the stations.
/// The laws of the digits L, P, Q and TC at the stations, in the stations' number type.
SectionLaws fiveDigitLaws(const DesignationDigits& digits, std::span<const float> stations);
PreciseSectionLaws fiveDigitLaws(const DesignationDigits& digits, std::span<const double> stations);

/// The plain text of the designation number.
std::string fiveDigitDesignation(const DesignationDigits& digits);

}  // namespace kestrel
