#pragma once
// The Eppler format: "FXPR", the title, the point counts and the four coordinate blocks,
// followed by the analysis-case cards; and the line-breaking routine that writes a block of
// values a fixed number to a line (also used by the WIBCO format).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "writers/finished_section.h"

namespace kestrel {

/// How one value of a block is written: text before it, its number field, text after it.
struct ValueLayout {
  std::string_view before;
  NumberField field;
  std::string_view after;
};

/// Eppler coordinates: a #.####### field and one blank, 10 columns.
inline constexpr ValueLayout kEpplerValueLayout{"", {1, 7, true}, " "};

/// Appends the values in the layout, `perLine` to a line; a short last line is ended too.
void writeValueBlock(std::string& text, std::span<const float> values, const ValueLayout& layout,
                     std::size_t perLine);
/// The same of values computed in double, each field rounded from the double.
void writeValueBlock(std::string& text, std::span<const double> values, const ValueLayout& layout,
                     std::size_t perLine);

/// The coordinate cards and then the analysis cards of the options.
std::string writeEppler(const FinishedSection& section, const FormatOptions& options);

/// "" when every value fits its field in the file, otherwise the first that does not.
std::string epplerFieldProblem(const FinishedSection& section, const FormatOptions& options);

}  // namespace kestrel
