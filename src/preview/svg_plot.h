#pragma once
// A drawing of the finished section as an SVG 1.1 file, at true proportions: the outline, the
// chord line, a light x/c scale and the section's name.

#include <string>

#include "writers/finished_section.h"

namespace kestrel {

/// The whole SVG document. The outline is the polygon with id "outline"; its points are the
/// section's points in chord units, in the order of a Selig file (upper trailing edge, over the
/// nose, lower trailing edge), and one transform takes them to the page.
std::string svgPlot(const FinishedSection& section);

/// The chord's length in the drawing's units (its pixels at the drawing's own size).
inline constexpr double kDrawingChord = 800.0;

/// A value in chord units as the drawing and the page's table write it: seven decimals,
/// without a number field's padding.
std::string chordUnits(float value);

}  // namespace kestrel
