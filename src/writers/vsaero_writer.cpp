#include "writers/vsaero_writer.h"

#include "writers/file_text.h"

namespace kestrel {
namespace {

constexpr const char* kFirstCard =
    "    0.0000    0.0000    0.0000    1.0000    0.0000    0.0000    2    0    0    0";
constexpr const char* kClosingCard = "                                  3    0    0";

}  // namespace

std::string vsaeroFieldProblem(const FinishedSection& section, const FormatOptions&) {
  return coordinateLineProblem(section.surfaces);
}

std::string writeVsaero(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  std::string text;
  text.reserve(256 + 2 * n * 22);
  addLine(text, kFirstCard);
  // Lower surface from the trailing edge to the leading edge, then the upper surface back to
  // the trailing edge; the shared leading-edge point is written once.
  PatternLines lines(text, coordinateLine());
  visitPoints(section, [&](const auto& p) {
    for (std::size_t i = n; i >= 1; --i) lines.add({p.lowerX[i - 1], p.lowerY[i - 1]});
    for (std::size_t i = 1; i < n; ++i) lines.add({p.upperX[i], p.upperY[i]});
  });
  lines.finish();
  addLine(text, kClosingCard);
  return text;
}

}  // namespace kestrel
