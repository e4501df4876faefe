#include "writers/selig_writer.h"

#include "core/number_format.h"
#include "writers/outline.h"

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
  forEachOutlinePoint(s, [&text](float x, float y) {
    appendPattern(text, kPointPattern, {x, y});
    text += '\n';
  });
  return text;
}

}  // namespace kestrel
