#pragma once
// The outline of a section as one run of points, as the Selig file orders them: the upper
// surface from the trailing edge to the leading edge, a leading-edge point both surfaces share
// once, then the lower surface to the trailing edge.

#include <cstddef>
#include <vector>

#include "surfaces/surfaces.h"

namespace kestrel {

/// Whether both surfaces start at the same point (they do unless the points were kept as
/// computed, without the redistribution).
template <typename Real>
bool hasSharedLeadingEdge(const BasicSurfaces<Real>& s) {
  return s.size() > 0 && !s.lowerX.empty() && s.upperX[0] == s.lowerX[0] &&
         s.upperY[0] == s.lowerY[0];
}

/// The number of points of the outline: both surfaces (a file's section may hold different
/// counts on them), a shared leading-edge point once.
template <typename Real>
std::size_t outlineSize(const BasicSurfaces<Real>& s) {
  return s.upperX.size() + s.lowerX.size() - (hasSharedLeadingEdge(s) ? 1 : 0);
}

/// Whether both surfaces end in the same point, so that the outline closes on itself there.
template <typename Real>
bool hasClosedTrailingEdge(const BasicSurfaces<Real>& s) {
  return s.size() > 1 && s.lowerX.size() > 1 && s.upperX.back() == s.lowerX.back() &&
         s.upperY.back() == s.lowerY.back();
}

/// Calls visit(x, y) for each point of the outline in order.
template <typename Real, typename Visit>
void forEachOutlinePoint(const BasicSurfaces<Real>& s, Visit&& visit) {
  for (std::size_t i = s.upperX.size(); i-- > 0;) visit(s.upperX[i], s.upperY[i]);
  for (std::size_t i = hasSharedLeadingEdge(s) ? 1 : 0; i < s.lowerX.size(); ++i) {
    visit(s.lowerX[i], s.lowerY[i]);
  }
}

/// Calls visit(x, y) for each point of one surface from the leading edge to the trailing edge.
template <typename Real, typename Visit>
void forEachSurfacePoint(const std::vector<Real>& x, const std::vector<Real>& y, Visit&& visit) {
  for (std::size_t i = 0; i < x.size(); ++i) visit(x[i], y[i]);
}

}  // namespace kestrel
