#include "writers/wibco_writer.h"

#include "writers/eppler_geometry.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

constexpr std::size_t kValuesPerLine = 7;
/// A blank, a #.###### field and a blank: 10 columns.
constexpr ValueLayout kWibcoValueLayout{" ", {1, 6, true}, " "};

}  // namespace

void writeWibco(Workspace& w, Console&, OutputFile& file) {
  // Five blanks and N in a "##." field: 8 columns.
  file.writeLine("     " + formatField(w.pointCount, {2, 0, true}));
  // The stations are those of the upper surface; the lower ordinates stand index by index
  // beside them.
  const std::size_t n = toIndex(w.pointCount);
  writeValueBlock(file, w.upperX, n, kWibcoValueLayout, kValuesPerLine);
  writeValueBlock(file, w.upperY, n, kWibcoValueLayout, kValuesPerLine);
  writeValueBlock(file, w.lowerY, n, kWibcoValueLayout, kValuesPerLine);
}

}  // namespace kestrel
