/*
 * Shows the stages of a redistribution as text at fixed places in the console window. The
 * redistribution calls these methods as it proceeds; some clear the window first and others add to
 * what is there, so the display relies on their order.
 */
#include "dialogue/progress_lines.h"

#include "console/console.h"
#include "core/number_format.h"
#include "surfaces/rotation.h"

namespace kestrel {

void ProgressLines::writeAt(int row, int column, const std::string& text) {
  console_.locate(row, column);
  console_.write(text);
}

void ProgressLines::started() {
  console_.setColours(Colour::LightGrey, Colour::Blue);
  console_.clearWindow();
}

// Does not clear the window itself, but relies on started() having done so.
void ProgressLines::fittingOutline(float subdivisions) {
  writeAt(12, 19, "Will Insert" + consoleNumber(subdivisions) + " Points Between Given Points");
  writeAt(13, 28, "Calculating Cubic Spline");
}

void ProgressLines::samplingOutline() {
  console_.clearWindow();
  writeAt(12, 28, "Performing Interpolation");
}

void ProgressLines::sampled(float densePointCount) {
  console_.clearWindow();
  writeAt(12, 27, "Number Of Points = " + consoleNumber(densePointCount));
}

// Leaves the window uncleared, so this line on row 13 joins the point count that sampled() put on
// row 12.
void ProgressLines::computingDerivatives() { writeAt(13, 26, "Computing First Derivatives"); }

void ProgressLines::rotating(float angleDegrees) {
  console_.clearWindow();
  writeAt(12, 30, "Performing Rotation");
  writeAt(13, 28, chordAngleLine(angleDegrees));
}

void ProgressLines::splitting(float upperCount, float lowerCount) {
  console_.clearWindow();
  writeAt(11, 26, "Number Of Upper Points =" + consoleNumber(upperCount));
  writeAt(12, 26, "Number Of Lower Points =" + consoleNumber(lowerCount));
  writeAt(13, 24, "Calculating Desired Coordinates");
}

void ProgressLines::finished() { console_.clearWindow(); }

}  // namespace kestrel
