/*
 * Writes a section as a Lednicer file: name and counts first, then a body in which each surface
 * runs in its stored order. The body is a function of its own that appends to the caller's text,
 * and it takes the double points where the section has them.
 */
#include "writers/lednicer_writer.h"

#include "writers/decimal_text.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

/// The width of a Selig column: "-0.0012600" and " 0.5000000" line up.
constexpr std::size_t kColumn = 10;

template <typename Real>
void appendSurface(std::string& text, const std::vector<Real>& x, const std::vector<Real>& y,
                   const CoordinateText& coordinates) {
  forEachSurfacePoint(x, y, [&](Real px, Real py) {
    coordinates.append(text, px, kColumn);
    text += ' ';
    coordinates.append(text, py, kColumn);
    text += '\n';
  });
}

template <typename Real>
void appendBoth(std::string& text, const BasicSurfaces<Real>& s, const CoordinateText& coordinates) {
  // The blank line is a bare LF, so the text before it must already end its last line.
  text += '\n';
  appendSurface(text, s.upperX, s.upperY, coordinates);
  text += '\n';
  appendSurface(text, s.lowerX, s.lowerY, coordinates);
}

}  // namespace

void appendSurfacesFromNose(std::string& text, const FinishedSection& section) {
  const Surfaces& s = section.surfaces;
  // Two columns of 10, a blank and LF make 22 bytes a point; the 2 is for the blank lines.
  text.reserve(text.size() + 2 * s.size() * 22 + 2 + kDecimalRoom);
  const CoordinateText coordinates = coordinateTextOf(section);
  if (section.precise) {
    appendBoth(text, *section.precise, coordinates);
  } else {
    appendBoth(text, s, coordinates);
  }
}

std::string writeLednicer(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  // Each count is taken from its own surface, so 3 upper and 4 lower points give "3. 4.".
  std::string text = section.name + "\n" + std::to_string(s.upperX.size()) + ". " +
                     std::to_string(s.lowerX.size()) + ".\n";
  appendSurfacesFromNose(text, section);
  return text;
}

}  // namespace kestrel
