#include "sections/series16.h"

#include <cmath>

#include "driver/questions.h"
#include "sections/modified_four_digit.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

// Leading-edge radius index and position of maximum thickness of every 16-series section.
constexpr float kLeadingEdgeIndex = 4.0f;
constexpr float kThicknessPosition = 0.5f;

}  // namespace

MeanLinePoint uniformLoadMeanLine(float x, float cl, float pi) {
  if (!(x > 0.0f && x < 1.0f)) return {};
  const double xd = x;
  const double factor = -cl / (4.0 * static_cast<double>(pi));
  const double lnAft = std::log(1.0 - xd), lnX = std::log(xd);
  // yc = (-cl / (4 PI)) ((1 - x) ln(1 - x) + ln(x) x)
  const double camber = factor * ((1.0 - xd) * lnAft + lnX * xd);
  // dyc/dx = (-cl / (4 PI)) (-1/(1 - x) - ln(1 - x) + x/(1 - x) + ln(x) + 1), summed left to
  // right; it equals cl / (4 PI) ln((1 - x) / x).
  const double slope = factor * (-1.0 / (1.0 - xd) - lnAft + xd / (1.0 - xd) + lnX + 1.0);
  return {static_cast<float>(camber), static_cast<float>(slope)};
}

void generateSeries16(Workspace& w, Console& console) {
  console.writeLine(" You Have Chosen To Create A NACA 16 Series Airfoil");
  console.newLine();
  // The series digits only enter the designation text.
  const float seriesDigits = askNumber(console, " Enter The First Two Digits Of The Designation");
  w.digitM = askNumber(console, " Enter The Third Digit Of The Designation");
  w.digitsTC = askNumber(console, " Enter The Last Two Digits Of The Designation");
  console.newLine();

  if (w.digitM == 0.0f) useInputStations(w);
  const float cl = static_cast<float>(w.digitM / 10.0);
  const float t = static_cast<float>(w.digitsTC / 100.0);
  w.thicknessRatio = t;
  w.digitIP = kLeadingEdgeIndex;
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(kThicknessPosition, kLeadingEdgeIndex);

  const std::size_t n = toIndex(w.computationalPoints);
  for (std::size_t i = 1; i <= n; ++i) {
    const float x = w.stations[i];
    w.thickness[i] = modifiedFourDigitThickness(t, law, x);
    const MeanLinePoint line =
        w.digitM != 0.0f ? uniformLoadMeanLine(x, cl, w.pi) : MeanLinePoint{};
    w.camber[i] = line.camber;
    w.camberSlope[i] = line.slope;
  }
  w.designation = plainNumber(static_cast<float>(seriesDigits * 1000.0 + w.digitM * 100.0 +
                                                 static_cast<double>(w.digitsTC)));
}

}  // namespace kestrel
