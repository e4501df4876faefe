#include "sections/biconvex.h"

#include <algorithm>
#include <cmath>

#include "driver/questions.h"
#include "sections/four_digit.h"

namespace kestrel {
namespace {

const char* const kRatioMessage =
    "  THICKNESS RATIO MUST NOT BE 0, ENTER A FRACTION OF THE CHORD SUCH AS 0.06";

}  // namespace

float biconvexRadius(float thicknessRatio) {
  // R = ((tc/2)^2 8 + 2) / (tc/2 16) = (8 h^2 + 2) / (16 h) with h = tc / 2.
  const double h = thicknessRatio / 2.0;
  return static_cast<float>((h * h * 8.0 + 2.0) / (h * 16.0));
}

bool isUsableBiconvexRatio(float thicknessRatio) {
  // A ratio of 0 (or one so small that R overflows) leaves no arc.
  return thicknessRatio != 0.0f && std::isfinite(biconvexRadius(thicknessRatio));
}

void generateBiconvex(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen To Create A Biconvex Airfoil");
  console.newLine();
  for (;;) {
    w.digitsTC = askNumber(console, " Enter The Desired Thickness To Chord Ratio");
    if (isUsableBiconvexRatio(w.digitsTC)) break;
    reportRefusal(console, kRatioMessage);
  }
  console.newLine();

  const double radius = biconvexRadius(w.digitsTC);
  useInputStations(w);
  const std::size_t n = toIndex(w.computationalPoints);
  for (std::size_t i = 1; i <= n; ++i) {
    // yt = sqrt(R^2 - (x - 0.5)^2): the arc's height above its centre. At a station the circle
    // does not reach (one from a file far outside the chord) the root is taken as 0, not NaN.
    const double offset = static_cast<double>(w.stations[i]) - 0.5;
    const double square = std::max(radius * radius - offset * offset, 0.0);
    w.thickness[i] = static_cast<float>(std::sqrt(square));
    w.camber[i] = 0.0f;
    w.camberSlope[i] = 0.0f;
  }
  // Measure the thickness from the first station, so the arc closes there (at x = 0 and,
  // by symmetry, at x = 1 for the usual stations).
  const double firstHeight = n >= 1 ? w.thickness[1] : 0.0;
  for (std::size_t i = 1; i <= n; ++i) {
    w.thickness[i] = static_cast<float>(w.thickness[i] - firstHeight);
  }
  w.thicknessRatio = w.digitsTC;
  w.designation = "BICONVEX";
}

}  // namespace kestrel
