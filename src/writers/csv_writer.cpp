#include "writers/csv_writer.h"

#include "writers/decimal_text.h"
#include "writers/outline.h"

namespace kestrel {

std::string writeCsv(const FinishedSection& section, const FormatOptions& options) {
  const std::string unit = options.units.empty() ? "" : " (" + options.units + ")";
  std::string text = "x" + unit + ",y" + unit + ",z" + unit + "\n";
  text.reserve(text.size() + outlineSize(section.surfaces) * 24 + kDecimalRoom);
  forEachOutlinePoint(section.surfaces, [&text](float x, float y) {
    appendDecimal(text, x);
    text += ',';
    appendDecimal(text, y);
    text += ",0\n";
  });
  return text;
}

}  // namespace kestrel
