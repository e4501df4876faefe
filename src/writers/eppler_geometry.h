#pragma once
// The coordinate cards of an Eppler input deck, and the line-breaking routine that writes a
// block of values a fixed number to a line (also used by the WIBCO format).

#include <cstddef>
#include <string_view>
#include <vector>

#include "writers/number_format.h"
#include "writers/writer.h"

namespace kestrel {

/// How one value of a block is written: text before it, its number field, text after it.
struct ValueLayout {
  std::string_view before;
  NumberField field;
  std::string_view after;
};

/// Eppler coordinates: a #.####### field and one blank, 10 columns.
inline constexpr ValueLayout kEpplerValueLayout{"", {1, 7, true}, " "};

/// Writes values[1..count] in the layout, `perLine` to a line; a short last line is ended too.
void writeValueBlock(OutputFile& file, const std::vector<float>& values, std::size_t count,
                     const ValueLayout& layout, std::size_t perLine);

/// Writes "FXPR", the section title, the two point counts and the four coordinate blocks.
void writeEpplerGeometry(const Workspace& workspace, OutputFile& file);

}  // namespace kestrel
