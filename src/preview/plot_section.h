#pragma once
// The screen preview: the finished section drawn on the 640 x 350 graphics screen over a
// short vertical axis at the leading edge and the chord line, shown until a key is pressed.

#include "console/console.h"
#include "console/framebuffer.h"
#include "driver/workspace.h"

namespace kestrel {

/// Colour of the section's points and lines.
constexpr Colour kSectionColour = Colour::LightGrey;

/// Draws the axes and both surfaces (`pointCount` points each, single pixels or, when
/// `connectPoints` is "Y", open polylines) into the screen; leaves the last pixels in
/// `pixelX`, `pixelY`.
void drawSection(Workspace& w, Framebuffer& screen);

/// Draws the section, shows it on the console and restores the text screen.
void plotSection(Workspace& w, Console& console);

}  // namespace kestrel
