/*
 * Shifts the half thickness in proportion to x, leaving camber alone.
 */
#include "sections/trailing_edge.h"

#include <cstddef>

namespace kestrel {

template <typename Real>
void setTrailingEdgeThickness(BasicSectionLaws<Real>& laws, Real lawEndThickness, float total) {
  // Each surface takes half the total: 0.01 against a law end of 0.002 adds 0.003 at x = 1.
  const double change = static_cast<double>(total) / 2.0 - lawEndThickness;
  for (std::size_t i = 0; i < laws.size(); ++i) {
    laws.thickness[i] = static_cast<Real>(laws.thickness[i] + laws.x[i] * change);
  }
}

template void setTrailingEdgeThickness(SectionLaws&, float, float);
template void setTrailingEdgeThickness(PreciseSectionLaws&, double, float);

}  // namespace kestrel
