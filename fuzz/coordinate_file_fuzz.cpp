// Any coordinate file: read, checked, kept and repanelled without crashing; an accepted file
// gives at least a handful of finite points that both surfaces share out from the nose.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "sections/coordinate_text.h"
#include "stations/distributions.h"
#include "surfaces/file_section.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kestrel::CoordinateReading reading = kestrel::parseCoordinateText(text);
  if (reading.points.has_value() != reading.error.empty()) std::abort();
  if (!reading.points) return 0;
  const std::size_t read = reading.points->size();
  if (read < kestrel::kFewestFilePoints || reading.points->lines.size() != read) std::abort();
  kestrel::FileSectionReading prepared = kestrel::prepareFileSection(std::move(*reading.points));
  if (!prepared.error.empty()) return 0;
  const kestrel::FileSection& section = prepared.section;
  kestrel::RedistributionProgress quiet;
  const kestrel::Surfaces kept = kestrel::fileSectionSurfaces(section, {}, quiet);
  // The surfaces share the split point: each outline point once, that one twice.
  if (kept.upperX.size() + kept.lowerX.size() != section.outline.size() + 1) std::abort();
  if (!kept.isFinite()) std::abort();
  const std::vector<float> stations = kestrel::fullCosineStations(20);
  for (bool normalise : {false, true}) {
    const kestrel::Surfaces refit = kestrel::fileSectionSurfaces(
        section, {normalise, {kestrel::TrailingEdge::Kind::Closed, 0.0f}, stations}, quiet);
    if (refit.upperX.size() != stations.size() || refit.lowerX.size() != stations.size()) {
      std::abort();
    }
  }
  return 0;
}
