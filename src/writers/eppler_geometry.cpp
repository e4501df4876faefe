#include "writers/eppler_geometry.h"

#include <string>

namespace kestrel {
namespace {

constexpr std::size_t kValuesPerCard = 8;
constexpr NumberField kCountField{2, 0, false};

/// The count card: three blanks and N, three blanks and N (upper and lower counts).
std::string countCard(float pointCount) {
  return "   " + formatField(pointCount, kCountField) + "   " +
         formatField(pointCount, kCountField);
}

}  // namespace

void writeValueBlock(OutputFile& file, const std::vector<float>& values, std::size_t count,
                     const ValueLayout& layout, std::size_t perLine) {
  for (std::size_t i = 1; i <= count; ++i) {
    std::string text(layout.before);
    text += formatField(values[i], layout.field);
    text += layout.after;
    file.write(text);
    if (i % perLine == 0) file.writeLine("");
  }
  if (count % perLine != 0) file.writeLine("");
}

void writeEpplerGeometry(const Workspace& w, OutputFile& file) {
  file.writeLine("FXPR");
  file.writeLine(w.sectionTitle);
  file.writeLine(countCard(w.pointCount));
  // Both surfaces from the leading edge (index 1) to the trailing edge.
  const std::size_t n = toIndex(w.pointCount);
  for (const std::vector<float>* block : {&w.upperX, &w.upperY, &w.lowerX, &w.lowerY}) {
    writeValueBlock(file, *block, n, kEpplerValueLayout, kValuesPerCard);
  }
}

}  // namespace kestrel
