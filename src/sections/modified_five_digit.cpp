#include "sections/modified_five_digit.h"

#include <optional>

#include "sections/five_digit.h"
#include "sections/four_digit.h"
#include "sections/modified_four_digit.h"

namespace kestrel {

void generateModifiedFiveDigit(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen To Create A NACA Modified 5 Digit Airfoil");
  console.newLine();
  askFiveDigitDesignation(w, console);
  askAppendedNumber(w, console);
  console.newLine();
  reportThirdDigitRange(w, console);

  if (w.digitL == 0.0f) useInputStations(w);
  const float t = static_cast<float>(w.digitsTC / 100.0);
  const float xm = static_cast<float>(w.digitT / 10.0);
  w.thicknessRatio = t;
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(xm, w.digitIP);
  std::optional<FiveDigitMeanLine> line;
  if (w.digitL != 0.0f) line = solveFiveDigitMeanLine(w.digitL, w.digitP, w.digitQ, w.pi);

  const std::size_t n = toIndex(w.computationalPoints);
  for (std::size_t i = 1; i <= n; ++i) {
    const float x = w.stations[i];
    w.thickness[i] = modifiedFourDigitThickness(t, law, x);
    const MeanLinePoint point = line ? fiveDigitMeanLinePoint(*line, x) : MeanLinePoint{};
    w.camber[i] = point.camber;
    w.camberSlope[i] = point.slope;
  }
  w.designation = appendedDesignation(fiveDigitNumber(w), w);
}

}  // namespace kestrel
