#include "writers/wibco_writer.h"

#include "writers/eppler_geometry.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

constexpr std::size_t kValuesPerLine = 7;
/// A blank, a #.###### field and a blank: 10 columns.
constexpr ValueLayout kWibcoValueLayout{" ", {1, 6, true}, " "};

}  // namespace

std::string writeWibco(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  std::string text;
  text.reserve(64 + 3 * s.size() * 11);
  // Five blanks and N in a "##." field: 8 columns.
  addLine(text, "     " + formatField(static_cast<float>(s.size()), {2, 0, true}));
  // The stations are those of the upper surface; the lower ordinates stand index by index
  // beside them.
  writeValueBlock(text, s.upperX, kWibcoValueLayout, kValuesPerLine);
  writeValueBlock(text, s.upperY, kWibcoValueLayout, kValuesPerLine);
  writeValueBlock(text, s.lowerY, kWibcoValueLayout, kValuesPerLine);
  return text;
}

}  // namespace kestrel
