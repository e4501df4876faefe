#include "writers/selig_writer.h"

#include "core/number_format.h"

namespace kestrel {
namespace {

// Two positions before the point leave room for the sign, so that -0.05 reads -0.0500000 and
// every column lines up; seven decimals as in the program's other formats.
constexpr const char* kPointPattern = "##.####### ##.#######";

}  // namespace

std::string writeSelig(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  std::string text = section.name + "\n";
  text.reserve(text.size() + 2 * n * 22);
  // Upper surface from the trailing edge to the leading edge; the leading-edge point, which
  // both surfaces share, once; then the lower surface to the trailing edge.
  for (std::size_t i = n; i-- > 0;) {
    appendPattern(text, kPointPattern, {s.upperX[i], s.upperY[i]});
    text += '\n';
  }
  for (std::size_t i = 1; i < n; ++i) {
    appendPattern(text, kPointPattern, {s.lowerX[i], s.lowerY[i]});
    text += '\n';
  }
  return text;
}

}  // namespace kestrel
