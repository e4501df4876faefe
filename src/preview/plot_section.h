#pragma once
// The screen preview: the finished section drawn on the 640 x 350 graphics screen over a
// short vertical axis at the leading edge and the chord line.

#include "preview/colour.h"
#include "preview/framebuffer.h"
#include "surfaces/surfaces.h"

namespace kestrel {

/// Colour of the section's points and lines.
constexpr Colour kSectionColour = Colour::LightGrey;

/// How the points of each surface are drawn.
enum class PointStyle { Dots, Lines };

/// Draws the axes and both surfaces into the screen: single pixels, or each surface as an
/// open polyline.
void drawSection(const Surfaces& surfaces, PointStyle style, Framebuffer& screen);

}  // namespace kestrel
