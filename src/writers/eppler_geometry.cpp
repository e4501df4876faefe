#include "writers/eppler_geometry.h"

#include "writers/file_text.h"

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

void writeValueBlock(std::string& text, std::span<const float> values, const ValueLayout& layout,
                     std::size_t perLine) {
  for (std::size_t i = 1; i <= values.size(); ++i) {
    text.append(layout.before);
    appendField(text, values[i - 1], layout.field);
    text.append(layout.after);
    if (i % perLine == 0) addLine(text, "");
  }
  if (values.size() % perLine != 0) addLine(text, "");
}

std::string writeEppler(const FinishedSection& section, const FormatOptions& options) {
  const Surfaces& s = section.surfaces;
  std::string text;
  text.reserve(128 + 4 * s.size() * 11 + options.epplerCases.size());
  addLine(text, "FXPR");
  addLine(text, section.sectionTitle);
  addLine(text, countCard(static_cast<float>(s.size())));
  // Both surfaces from the leading edge to the trailing edge.
  for (const std::vector<float>* block : {&s.upperX, &s.upperY, &s.lowerX, &s.lowerY}) {
    writeValueBlock(text, *block, kEpplerValueLayout, kValuesPerCard);
  }
  text.append(options.epplerCases);
  return text;
}

}  // namespace kestrel
