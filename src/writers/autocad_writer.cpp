#include "writers/autocad_writer.h"

#include <span>

#include "core/number_format.h"
#include "writers/file_text.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

constexpr const char* kVertexPattern = "#.#######,#.#######";

/// A vertex as a line of its own; the pattern split once, with its line end.
const NumberPattern& vertexLine() {
  static const NumberPattern line(std::string(kVertexPattern) + "\r\n");
  return line;
}

/// The vertices' lines; a vertex computed in double has each field rounded from the double.
template <typename Real>
void addPolyline(std::string& text, const std::vector<Real>& x, const std::vector<Real>& y) {
  PatternLines lines(text, vertexLine());
  for (std::size_t i = 0; i < x.size(); ++i) lines.add({x[i], y[i]});
  lines.finish();
}

}  // namespace

bool hasScriptExtension(std::string_view name) {
  const std::string_view last = name.size() > 3 ? name.substr(name.size() - 3) : name;
  return last == "SCR" || last == "scr";
}

std::string autocadFieldProblem(const FinishedSection& section, const FormatOptions&) {
  return pointFieldProblem(section.surfaces, kVertexPattern);
}

std::string writeAutocadScript(const FinishedSection& section, const FormatOptions& options) {
  const Surfaces& s = section.surfaces;
  std::string text;
  text.reserve(128 + 2 * s.size() * 21);
  addLine(text, "LIMITS OFF");
  addLine(text, "POINT 0,0");
  addLine(text, "LINE 0,0 1,0 ");
  visitPoints(section, [&](const auto& p) {
    if (options.scriptSpline) {
      // One spline from the upper trailing edge round the nose to the lower trailing edge, so
      // the nose is smooth; the blank that starts the next line ends it.
      addLine(text, "SPLINE");
      PatternLines lines(text, vertexLine());
      forEachOutlinePoint(p, [&lines](auto x, auto y) { lines.add({x, y}); });
      lines.finish();
    } else {
      addLine(text, "PLINE");
      addPolyline(text, p.upperX, p.upperY);
      addLine(text, " PLINE");
      addPolyline(text, p.lowerX, p.lowerY);
    }
  });
  addLine(text, " LIMITS ON");
  return text;
}

}  // namespace kestrel
