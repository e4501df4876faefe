/*
 * Builds an Eppler deck as one string and checks beforehand that its numbers fit. The check and
 * the writer share the count and coordinate fields, so what is checked matches what is written.
 * The check also scans the finished analysis cards, which the writer appends unchanged after the
 * coordinates; callers therefore run it before writing.
 */
#include "writers/eppler_geometry.h"

#include <type_traits>

#include "writers/field_check.h"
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

template <typename Real>
void writeValues(std::string& text, std::span<const Real> values, const ValueLayout& layout,
                 std::size_t perLine) {
  for (std::size_t i = 1; i <= values.size(); ++i) {
    text.append(layout.before);
    if constexpr (std::is_same_v<Real, float>) {
      appendField(text, values[i - 1], layout.field);
    } else {
      appendPreciseField(text, values[i - 1], layout.field);
    }
    text.append(layout.after);
    if (i % perLine == 0) addLine(text, "");
  }
  // Ends a short last line only. With 8 to a line, 10 values break after the eighth and again
  // here, while 16 leave no blank line and an empty block writes nothing.
  if (values.size() % perLine != 0) addLine(text, "");
}

}  // namespace

void writeValueBlock(std::string& text, std::span<const float> values, const ValueLayout& layout,
                     std::size_t perLine) {
  writeValues(text, values, layout, perLine);
}

void writeValueBlock(std::string& text, std::span<const double> values, const ValueLayout& layout,
                     std::size_t perLine) {
  writeValues(text, values, layout, perLine);
}

std::string epplerFieldProblem(const FinishedSection& section, const FormatOptions& options) {
  const Surfaces& s = section.surfaces;
  const NumberField field = kEpplerValueLayout.field;
  // Every check runs, and the first failure in this order is reported. The two-digit count field
  // refuses more than 99 points.
  std::string problem = firstProblem(
      {fieldProblem("the point count", static_cast<float>(s.size()), kCountField),
       fieldProblem("the x/c value", s.upperX, field), fieldProblem("the y/c value", s.upperY, field),
       fieldProblem("the x/c value", s.lowerX, field), fieldProblem("the y/c value", s.lowerY, field),
       shapeProblem(s, &field)});
  if (!problem.empty()) return problem;
  // The analysis cards are written from the answers, each number in its card's field; a "%"
  // in them is a number too wide for its field.
  const std::string_view cards = options.epplerCases;
  const std::size_t overflow = cards.find('%');
  if (overflow == std::string_view::npos) return "";
  const std::size_t start = cards.rfind('\n', overflow);
  const std::size_t lineStart = start == std::string_view::npos ? 0 : start + 1;
  // Cuts out the whole card around the "%". If no carriage return follows, the huge length is
  // clamped by substr to the end of the text.
  const std::string_view card = cards.substr(lineStart, cards.find('\r', overflow) - lineStart);
  return "the analysis card \"" + std::string(card) + "\" holds a number too wide for its field";
}

std::string writeEppler(const FinishedSection& section, const FormatOptions& options) {
  const Surfaces& s = section.surfaces;
  std::string text;
  // Each value takes 10 columns; the eleventh covers its share of the line ends.
  text.reserve(128 + 4 * s.size() * 11 + options.epplerCases.size());
  addLine(text, "FXPR");
  addLine(text, section.sectionTitle);
  addLine(text, countCard(static_cast<float>(s.size())));
  // Both surfaces from the leading edge to the trailing edge.
  visitPoints(section, [&](const auto& p) {
    // The order is fixed by the format. Each block starts on a new line because the previous one
    // ended its own, and the element type picks the float or double overload.
    for (const auto* block : {&p.upperX, &p.upperY, &p.lowerX, &p.lowerY}) {
      writeValueBlock(text, std::span(*block), kEpplerValueLayout, kValuesPerCard);
    }
  });
  text.append(options.epplerCases);
  return text;
}

}  // namespace kestrel
