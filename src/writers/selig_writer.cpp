#include "writers/selig_writer.h"

#include "core/number_format.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

// Two positions before the point leave room for the sign, so that -0.05 reads -0.0500000 and
// every column lines up; seven decimals as in the program's other formats.
constexpr const char* kPointPattern = "##.####### ##.#######";

}  // namespace

std::string seligFieldProblem(const FinishedSection& section, const FormatOptions&) {
  return pointFieldProblem(section.surfaces, kPointPattern);
}

std::string writeSelig(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  std::string text = section.name + "\n";
  text.reserve(text.size() + 2 * n * 22);
  // Upper surface from the trailing edge to the leading edge; the leading-edge point, where
  // both surfaces share it, once; then the lower surface to the trailing edge. Without the
  // redistribution the surfaces start at two points of their own, and both are written.
  for (std::size_t i = n; i-- > 0;) {
    appendPattern(text, kPointPattern, {s.upperX[i], s.upperY[i]});
    text += '\n';
  }
  const bool sharedLeadingEdge =
      n > 0 && s.lowerX[0] == s.upperX[0] && s.lowerY[0] == s.upperY[0];
  for (std::size_t i = sharedLeadingEdge ? 1 : 0; i < n; ++i) {
    appendPattern(text, kPointPattern, {s.lowerX[i], s.lowerY[i]});
    text += '\n';
  }
  return text;
}

}  // namespace kestrel
