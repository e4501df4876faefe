#pragma once
// A drawing of the finished section as an SVG 1.1 file, at true proportions: the outline, the
// chord line, light x/c and y/c scales, the section's name and, when asked, the mean line.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

struct SvgOptions {
  /// The mean line too, halfway between the surfaces (the polyline with id "mean-line").
  bool meanLine = false;
};

/// The whole SVG document. The outline is the polygon with id "outline"; its points are the
/// section's points in chord units, in the order of a Selig file (upper trailing edge, over the
/// nose, lower trailing edge), and one transform takes them to the page. The x/c scale (group
/// "x-scale") stands under the section, the y/c scale (group "y-scale") at its left.
std::string svgPlot(const FinishedSection& section, SvgOptions options = {});

/// The chord's length in the drawing's units (its pixels at the drawing's own size).
inline constexpr double kDrawingChord = 800.0;

/// A value in chord units as the drawing and the page's table write it: seven decimals,
/// without a number field's padding.
std::string chordUnits(float value);

}  // namespace kestrel
