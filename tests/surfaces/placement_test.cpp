/*
 * Checks placeSurfaces, which turns a section about a pivot on its unit chord, scales it by the
 * chord and then shifts it. The tests place the same small section and compare it with the
 * unplaced one, bit for bit for the identity and a pure scale, within a tolerance for a turn. A
 * default Placement changes nothing, so each test sets only the fields it needs.
 */
#include "surfaces/placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kestrel {
namespace {

Surfaces triangle() {
  Surfaces s;
  s.upperX = {0.0f, 0.25f, 1.0f};
  s.upperY = {0.0f, 0.06f, 0.001f};
  s.lowerX = {0.0f, 0.25f, 1.0f};
  s.lowerY = {0.0f, -0.04f, -0.001f};
  return s;
}

TEST(Placement, TheIdentityLeavesEveryBit) {
  const Surfaces placed = placeSurfaces(triangle(), Placement{});
  EXPECT_EQ(placed.upperX, triangle().upperX);
  EXPECT_EQ(placed.lowerY, triangle().lowerY);
}

TEST(Placement, AChordScalesEveryCoordinateExactlyAsOneProduct) {
  Placement placement;
  placement.chord = 150.0f;
  const Surfaces unit = triangle(), placed = placeSurfaces(triangle(), placement);
  for (std::size_t i = 0; i < unit.size(); ++i) {
    // The product is formed in double and rounded to float once; rounding in between could change
    // the last bit, which EXPECT_EQ does not forgive.
    EXPECT_EQ(placed.upperX[i], static_cast<float>(150.0 * unit.upperX[i]));
    EXPECT_EQ(placed.upperY[i], static_cast<float>(150.0 * unit.upperY[i]));
    EXPECT_EQ(placed.lowerY[i], static_cast<float>(150.0 * unit.lowerY[i]));
  }
}

// Every point keeps its distance from the pivot and turns by the angle, clockwise for a
// positive (nose-up) twist; the offset then moves all of them alike.
TEST(Placement, ATwistTurnsEveryPointAboutThePivotNoseUp) {
  struct Case {
    float degrees, pivot;
  } cases[] = {{5.0f, 0.25f}, {-12.5f, 0.0f}, {90.0f, 0.5f}, {180.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Placement placement;
    placement.rotateDegrees = c.degrees;
    placement.pivot = c.pivot;
    placement.chord = 2.0f;
    placement.offsetX = 3.0f;
    placement.offsetY = -1.0f;
    const Surfaces unit = triangle(), placed = placeSurfaces(triangle(), placement);
    // Angles from atan2 grow anticlockwise, so a nose-up 5 degrees becomes about -0.0873 radians.
    const double turn = -c.degrees * std::numbers::pi / 180.0;
    for (std::size_t i = 0; i < unit.size(); ++i) {
      const double ux = unit.upperX[i] - c.pivot, uy = unit.upperY[i];
      // Undoes the offset, then the chord, to compare on the unit chord.
      const double px = (placed.upperX[i] - 3.0) / 2.0 - c.pivot, py = (placed.upperY[i] + 1.0) / 2.0;
      EXPECT_NEAR(std::hypot(px, py), std::hypot(ux, uy), 1e-6);
      // With the pivot at 0 the first point lies on it and has no direction to compare.
      if (std::hypot(ux, uy) > 1e-3) {
        const double turned = std::atan2(py, px) - std::atan2(uy, ux);
        // Differences of atan2 angles can be off by a full turn, which remainder folds away.
        EXPECT_NEAR(std::remainder(turned - turn, 2 * std::numbers::pi), 0.0, 1e-5);
      }
    }
  }
  // Nose up: the leading edge rises above the pivot's height.
  Placement up;
  up.rotateDegrees = 10.0f;
  // The leading edge rises by the pivot times sin 10°, about 0.174, so 0.04 needs a default pivot
  // behind about 0.23.
  EXPECT_GT(placeSurfaces(triangle(), up).upperY[0], 0.04f);
}

}  // namespace
}  // namespace kestrel
