#include "sections/trailing_edge.h"

#include <cstddef>

namespace kestrel {

void setTrailingEdgeThickness(SectionLaws& laws, float lawEndThickness, float total) {
  const double change = static_cast<double>(total) / 2.0 - lawEndThickness;
  for (std::size_t i = 0; i < laws.size(); ++i) {
    laws.thickness[i] = static_cast<float>(laws.thickness[i] + laws.x[i] * change);
  }
}

}  // namespace kestrel
