#include "writers/file_text.h"

#include "core/number_format.h"

namespace kestrel {

namespace {

constexpr std::string_view kCoordinatePattern = " #.####### #.#######";

}  // namespace

void addCoordinateLine(std::string& text, float x, float y) {
  appendPattern(text, kCoordinatePattern, {x, y});
  text.append("\r\n");
}

}  // namespace kestrel
