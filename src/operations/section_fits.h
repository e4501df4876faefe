#pragma once
// Fits of a section's points: Kulfan's class-shape (CST) coefficients in the frame of its
// points (the shared first point at (0, 0), the middle of the trailing edge at (1, 0)), where
// both surfaces start at x = 0 as the class function sqrt(x) does; and the nearest NACA
// 4-digit and 5-digit sections, which place the textbook construction onto the points by a
// turn, a scale and a shift of their own.

#include <string>
#include <vector>

#include "surfaces/surfaces.h"

namespace kestrel {

/// Orders of the Bernstein polynomials a CST fit takes.
constexpr int kSmallestCstOrder = 1;
constexpr int kLargestCstOrder = 16;

/// y(x) = sqrt(x) (1 - x) sum_i A_i C(N, i) x^i (1 - x)^(N - i) + a_le x (1 - x)^(N + 1/2)
///        + x z_te, for each surface, the leading-edge term shared by both.
struct CstFit {
  int order = 0;
  std::vector<double> upper, lower;
  double leadingEdge = 0.0;
  double upperTrailingEdge = 0.0, lowerTrailingEdge = 0.0;
  /// The largest distance of a point from the fitted outline, in chords.
  double largestDistance = 0.0;
};

/// The coefficients of order `order` that fit the points best in y (least squares); an empty
/// fit (order 0) when the points cannot determine them. The points are read in the precision
/// they are held in (floats or doubles); the fit itself is computed in double.
template <typename Real>
CstFit fitCst(const BasicSurfaces<Real>& surfaces, int order);

/// The fitted outline at the section's own chordwise stations, in the section's coordinates
/// and number type.
template <typename Real>
BasicSurfaces<Real> cstSurfaces(const BasicSurfaces<Real>& surfaces, const CstFit& fit);

/// One NACA family's nearest section: its continuous parameters and the designation they round
/// to, with the largest distance of the points from each (in chords).
struct NacaFit {
  /// 4-digit: the largest camber m, its position p, the thickness t; 5-digit: the design lift
  /// coefficient, the position p of the largest camber, t.
  double camber = 0.0, position = 0.0, thickness = 0.0;
  bool closedTrailingEdge = false;
  /// The thickness laid off straight up and down from the mean line rather than normal to it.
  bool thicknessVertical = false;
  double largestDistance = 0.0;
  std::string designation;
  double designationDistance = 0.0;
};

struct NacaFits {
  NacaFit fourDigit, fiveDigit;
  /// The designation of the nearer of the two (the 4-digit on a tie). A 5-digit section of no
  /// camber (0xx12) is the 4-digit section 0012 itself: the two lie within the floats' noise of
  /// each other, and the 4-digit designation names it.
  const NacaFit& nearest() const {
    const bool cambered = !fiveDigit.designation.starts_with('0');
    return cambered && fiveDigit.designationDistance < fourDigit.designationDistance ? fiveDigit
                                                                                     : fourDigit;
  }
};

template <typename Real>
NacaFits fitNaca(const BasicSurfaces<Real>& surfaces);

}  // namespace kestrel
