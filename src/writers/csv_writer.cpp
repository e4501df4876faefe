#include "writers/csv_writer.h"

#include <type_traits>

#include "writers/decimal_text.h"
#include "writers/outline.h"

namespace kestrel {

std::string writeCsv(const FinishedSection& section, const FormatOptions& options) {
  const std::string unit = options.units.empty() ? "" : " (" + options.units + ")";
  std::string text = "x" + unit + ",y" + unit + ",z" + unit + "\n";
  text.reserve(text.size() + outlineSize(section.surfaces) * 24 + kDecimalRoom);
  // Points computed in double carry the shortest text of the double; the chord frame's
  // floats their seven decimals.
  const auto line = [&text](auto x, auto y) {
    if constexpr (std::is_same_v<decltype(x), double>) {
      appendShortest(text, x);
      text += ',';
      appendShortest(text, y);
    } else {
      appendDecimal(text, x);
      text += ',';
      appendDecimal(text, y);
    }
    text += ",0\n";
  };
  if (section.precise) {
    forEachOutlinePoint(*section.precise, line);
  } else {
    forEachOutlinePoint(section.surfaces, line);
  }
  return text;
}

}  // namespace kestrel
