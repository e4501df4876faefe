#include "writers/vsaero_writer.h"

#include "writers/number_format.h"

namespace kestrel {
namespace {

constexpr const char* kFirstCard =
    "    0.0000    0.0000    0.0000    1.0000    0.0000    0.0000    2    0    0    0";
constexpr const char* kClosingCard = "                                  3    0    0";
constexpr const char* kPointPattern = " #.####### #.#######";

}  // namespace

void writeVsaero(Workspace& w, Console& console, OutputFile& file) {
  file.writeLine(kFirstCard);
  // Lower surface from the trailing edge to the leading edge, then the upper surface back to
  // the trailing edge; the shared leading-edge point is written once.
  const std::size_t n = toIndex(w.pointCount);
  for (std::size_t i = n; i >= 1; --i) {
    file.writeLine(formatPattern(kPointPattern, {w.lowerX[i], w.lowerY[i]}));
  }
  console.newLine();
  for (std::size_t i = 2; i <= n; ++i) {
    file.writeLine(formatPattern(kPointPattern, {w.upperX[i], w.upperY[i]}));
  }
  file.writeLine(kClosingCard);
}

}  // namespace kestrel
