#pragma once
// The trailing-edge thickness a user asks for: the section as its law gives it, closed, or of
// a given total thickness. It changes the half thickness before the surfaces are built.

#include "sections/section_laws.h"

namespace kestrel {

struct TrailingEdge {
  enum class Kind {
    AsDesigned,  ///< the law's own trailing edge
    Closed,      ///< zero thickness
    Thickness,   ///< `thickness` as a fraction of the chord, both surfaces together
  };
  Kind kind = Kind::AsDesigned;
  float thickness = 0.0f;

  /// The total thickness asked for; 0 for a closed edge.
  float total() const { return kind == Kind::Thickness ? thickness : 0.0f; }
};

/// Adds x (H/2 - yt(1)) to every half thickness yt(x) of the laws: the trailing edge gets the
/// total thickness H while the nose, where x is small, keeps its shape. `lawEndThickness` is
/// yt(1), the law's own half thickness at the trailing edge.
template <typename Real>
void setTrailingEdgeThickness(BasicSectionLaws<Real>& laws, Real lawEndThickness, float total);

}  // namespace kestrel
