#include "writers/file_text.h"

#include "writers/number_format.h"

namespace kestrel {

std::string coordinatePair(float x, float y) {
  return formatPattern(" #.####### #.#######", {x, y});
}

}  // namespace kestrel
