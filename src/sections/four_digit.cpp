#include "sections/four_digit.h"

#include <algorithm>
#include <cmath>

#include "driver/questions.h"
#include "writers/number_format.h"

namespace kestrel {

float fourDigitThickness(float x, float t) {
  // yt = (1.4845 sqrt(x) - 0.63 x - 1.758 x^2 + (1.4215 x^3 - 0.5075 x^4)) t: five times the
  // published polynomial, so yt is the half thickness; at x = 1 it leaves 0.0105 t.
  const double xd = x;
  const double root = std::sqrt(std::max(xd, 0.0));
  const double bracket = 1.4215 * std::pow(xd, 3.0) - 0.5075 * std::pow(xd, 4.0);
  const double sum = 1.4845 * root - 0.63 * xd - 1.758 * std::pow(xd, 2.0) + bracket;
  return static_cast<float>(sum * t);
}

MeanLinePoint fourDigitMeanLine(float x, float m, float p) {
  if (m == 0.0f) return {};
  const double xd = x, md = m, pd = p;
  if (x > p) {
    // Aft of the maximum camber.
    const double factor = md / std::pow(1.0 - pd, 2.0);
    return {static_cast<float>(factor * ((1.0 - 2.0 * pd) + (2.0 * pd * xd - xd * xd))),
            static_cast<float>(2.0 * md / std::pow(1.0 - pd, 2.0) * (pd - xd))};
  }
  // Forward part, the position of the maximum camber included.
  return {static_cast<float>(md / (pd * pd) * (2.0 * pd * xd - xd * xd)),
          static_cast<float>(2.0 * md / (pd * pd) * (pd - xd))};
}

void useInputStations(Workspace& w) {
  w.computationalPoints = w.pointCount;
  const std::size_t n = toIndex(w.computationalPoints);
  std::copy(w.inputStations.begin() + 1, w.inputStations.begin() + 1 + static_cast<long>(n),
            w.stations.begin() + 1);
}

void askFourDigitDesignation(Workspace& w, Console& console) {
  w.digitM = askNumber(console, " Enter The First Digit Of The 4 Digit Designation");
  w.digitP = askNumber(console, " Enter The Second Digit Of The 4 Digit Designation");
  w.digitsTC = askNumber(console, " Enter The Last Two Digits Of The 4 Digit Designation");
}

void generateFourDigit(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen To Create A NACA 4 Digit Airfoil");
  console.newLine();
  askFourDigitDesignation(w, console);
  console.newLine();

  if (w.digitM == 0.0f) useInputStations(w);
  const float m = static_cast<float>(w.digitM / 100.0);
  const float p = static_cast<float>(w.digitP / 10.0);
  const float t = static_cast<float>(w.digitsTC / 100.0);
  w.thicknessRatio = t;

  const std::size_t n = toIndex(w.computationalPoints);
  for (std::size_t i = 1; i <= n; ++i) {
    const float x = w.stations[i];
    w.thickness[i] = fourDigitThickness(x, t);
    const MeanLinePoint line = fourDigitMeanLine(x, m, p);
    w.camber[i] = line.camber;
    w.camberSlope[i] = line.slope;
  }
  w.designation = plainNumber(
      static_cast<float>(w.digitM * 1000.0 + w.digitP * 100.0 + static_cast<double>(w.digitsTC)));
}

}  // namespace kestrel
