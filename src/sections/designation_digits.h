#pragma once
// The numbers of a designation exactly as typed: each family reads the ones it has.

namespace kestrel {

/// Where the constants r, k1 and k2/k1 of a 5-digit mean line come from.
enum class MeanLineConstants {
  /// Solved in single precision to a 1e-4 tolerance on the camber position: the chord frame's
  /// line, on which the dialogue's files rest.
  SinglePrecision,
  /// The published table's rows where the digits have one (k1 scaled with the design lift),
  /// the solved line in double precision elsewhere.
  Published,
  /// Solved from the line's definition in double precision, converged to 1e-12.
  Computed,
};

struct DesignationDigits {
  float digitM = 0.0f;    ///< 4-digit camber, 16- and 6-series design lift (third digit)
  float digitP = 0.0f;    ///< position of the maximum camber; 6-series family digit
  float digitsTC = 0.0f;  ///< last two digits: thickness in percent (biconvex: the ratio itself)
  float digitL = 0.0f;    ///< 5-digit design lift; 6-series first digit
  float digitQ = 0.0f;    ///< 5-digit third digit: 0 standard, 1 reflexed mean line
  float digitIP = 0.0f;   ///< first appended digit: leading-edge radius index
  float digitT = 0.0f;    ///< second appended digit: position of the maximum thickness
  float seriesDigits = 0.0f;  ///< first two digits of a 16-series designation (text only)
  float meanLineA = 1.0f;     ///< a of the 6-series mean line
  float lowDragRange = 0.0f;  ///< 6-series low-drag range as written (0 for none): names only
  /// The 4-digit thickness law (4- and 5-digit sections) with its closed trailing edge.
  bool closedTrailingEdge = false;
  /// A tabulated law at the stations asked for (the textbook frame), not at its table's own.
  bool tableAtStations = false;
  /// The constants of a 5-digit mean line.
  MeanLineConstants meanLineConstants = MeanLineConstants::SinglePrecision;
};

}  // namespace kestrel
