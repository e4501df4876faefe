#pragma once
// The numbers of a designation exactly as typed: each family reads the ones it has.

namespace kestrel {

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
};

}  // namespace kestrel
