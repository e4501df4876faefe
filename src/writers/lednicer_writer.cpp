#include "writers/lednicer_writer.h"

#include "writers/decimal_text.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

/// The width of a Selig column: "-0.0012600" and " 0.5000000" line up.
constexpr std::size_t kColumn = 10;

void appendSurface(std::string& text, const std::vector<float>& x, const std::vector<float>& y) {
  forEachSurfacePoint(x, y, [&text](float px, float py) {
    appendDecimal(text, px, kColumn);
    text += ' ';
    appendDecimal(text, py, kColumn);
    text += '\n';
  });
}

}  // namespace

void appendSurfacesFromNose(std::string& text, const Surfaces& s) {
  text.reserve(text.size() + 2 * s.size() * 22 + 2 + kDecimalRoom);
  text += '\n';
  appendSurface(text, s.upperX, s.upperY);
  text += '\n';
  appendSurface(text, s.lowerX, s.lowerY);
}

std::string writeLednicer(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  std::string text = section.name + "\n" + std::to_string(s.upperX.size()) + ". " +
                     std::to_string(s.lowerX.size()) + ".\n";
  appendSurfacesFromNose(text, section.surfaces);
  return text;
}

}  // namespace kestrel
