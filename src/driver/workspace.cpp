/*
 * Turns the float limits into whole sizes and rebuilds the workspace arrays from them, so the
 * limits must be set before allocateWorkspace runs.
 */
#include "driver/workspace.h"

#include <cmath>

namespace kestrel {

std::size_t toIndex(float value) {
  const float rounded = std::nearbyint(value);
  // Zero, negative and NaN values all give 0, which keeps the cast defined; 2.5 gives 2 and 3.5
  // gives 4.
  return rounded > 0.0f ? static_cast<std::size_t>(rounded) : 0;
}

std::size_t databaseRowCount(const ProgramLimits& limits) {
  return toIndex(limits.formCount6 * limits.ratioCount6 + 1.0f +
                 limits.formCount6A * limits.ratioCount6A + 2.0f * limits.meanLineCount6 +
                 2.0f * limits.meanLineCount6A);
}

void allocateWorkspace(Workspace& w) {
  // The extra element lets stages count from 1: a limit of 100 gives 101 elements, the last at
  // index 100.
  const std::size_t pointSize = toIndex(w.limits.airfoilPointLimit) + 1;
  const std::size_t splineSize = toIndex(4.0f * w.limits.computationalPoints) + 1;
  for (auto* array : {&w.stations, &w.thickness, &w.camber, &w.camberSlope, &w.inputStations,
                      &w.upperX, &w.upperY, &w.lowerX, &w.lowerY, &w.surfaceX, &w.surfaceY,
                      &w.surfaceSlope}) {
    array->assign(pointSize, 0.0f);
  }
  w.contourPoints = Grid(3, splineSize);
  w.splineMatrix = Grid(splineSize, 5);
  w.splineRhs = Grid(4, splineSize);
  w.segmentLengths.assign(splineSize, 0.0f);
  w.contourTangents = Grid(4, splineSize);
  w.densePoints = Grid(3, splineSize);
  w.splinePoint.assign(3, 0.0f);
  w.segmentCoefficients = Grid(5, 3);
  w.tangentOffsets.assign(3, 0.0f);
  w.pixelX.assign(3, 0.0f);
  w.pixelY.assign(3, 0.0f);
  w.anglesOfAttack.assign(15, 0.0f);
  // Filled only while empty, so fixed transition values outlive later calls; both arrays are sized
  // together, so one test serves for both.
  if (w.fixedTransitionUpper.empty()) {
    w.fixedTransitionUpper.assign(11, 0.0f);
    w.fixedTransitionLower.assign(11, 0.0f);
  }
  w.familyThickness.assign(toIndex(w.limits.formCount6) + 1, 0.0f);
  w.sectionDatabase = Grid();
  w.computationalPoints = w.limits.computationalPoints;
}

}  // namespace kestrel
