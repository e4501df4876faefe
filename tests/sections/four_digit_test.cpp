#include "sections/four_digit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/scripted_console.h"
#include "section_workspace.h"

namespace kestrel {
namespace {

// Independent values of yt = (1.4845 sqrt(x) - 0.63 x - 1.758 x^2 + 1.4215 x^3 - 0.5075 x^4) t.
TEST(FourDigitThickness, PolynomialAtChosenStations) {
  struct Case {
    float x;
    double expected;
  } cases[] = {{0.0f, 0.0}, {0.3f, 0.0600172664}, {0.5f, 0.0529402520}, {1.0f, 0.00126}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(fourDigitThickness(c.x, 0.12f), c.expected, 4 * 7.5e-9);
  }
}

TEST(FourDigitThickness, StationJustBelowZeroGivesZeroNotNaN) {
  const float x = -4.37e-8f;
  EXPECT_NEAR(fourDigitThickness(x, 0.12f), -0.63 * x * 0.12, 1e-15);
  EXPECT_FALSE(std::isnan(fourDigitThickness(x, 0.12f)));
}

TEST(FourDigitMeanLine, ForwardAndAftOfTheMaximumCamber) {
  struct Case {
    float x, m, p;
    double camber, slope;
  } cases[] = {
      // 2412 forward of p, at p (forward formulas), and aft of it.
      {0.2f, 0.02f, 0.4f, 0.015, 0.05},
      {0.4f, 0.02f, 0.4f, 0.02, 0.0},
      {0.7f, 0.02f, 0.4f, 0.015, -0.02 * 2 / 0.36 * 0.3},
      {1.0f, 0.02f, 0.4f, 0.0, -0.02 * 2 / 0.36 * 0.6},
      // A second digit of 0: every station is aft of p, yc = m (1 - x^2), slope -2 m x.
      {0.5f, 0.02f, 0.0f, 0.015, -0.02},
      // No camber.
      {0.5f, 0.0f, 0.4f, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " m " << c.m << " p " << c.p);
    const MeanLinePoint point = fourDigitMeanLine(c.x, c.m, c.p);
    EXPECT_NEAR(point.camber, c.camber, 2e-9);
    EXPECT_NEAR(point.slope, c.slope, 1e-8);
  }
}

TEST(FourDigitSection, CamberedSectionUsesTheComputationalStations) {
  Workspace w = testing::workspaceWithStations(61);
  ScriptedConsole console({"2", "4", "12"});
  generateFourDigit(w, console);
  EXPECT_EQ(w.computationalPoints, 100.0f);
  EXPECT_EQ(w.digitM, 2.0f);
  EXPECT_EQ(w.digitP, 4.0f);
  EXPECT_EQ(w.digitsTC, 12.0f);
  EXPECT_EQ(w.thicknessRatio, 0.12f);
  EXPECT_EQ(w.designation, " 2412");
  EXPECT_EQ(w.stations[100], 1.0f);
  EXPECT_NEAR(w.thickness[100], 0.00126, 1e-9);
  EXPECT_EQ(console.transcript(),
            " You Have Chosen To Create A NACA 4 Digit Airfoil\n\n"
            " Enter The First Digit Of The 4 Digit Designation? 2\n"
            " Enter The Second Digit Of The 4 Digit Designation? 4\n"
            " Enter The Last Two Digits Of The 4 Digit Designation? 12\n\n");
}

TEST(FourDigitSection, SymmetricalSectionUsesTheOutputStations) {
  Workspace w = testing::workspaceWithStations(61);
  ScriptedConsole console({"0", "0", "12"});
  generateFourDigit(w, console);
  EXPECT_EQ(w.computationalPoints, 61.0f);
  EXPECT_EQ(w.designation, " 12");
  for (std::size_t i = 1; i <= 61; ++i) {
    EXPECT_EQ(w.stations[i], w.inputStations[i]);
    EXPECT_EQ(w.camber[i], 0.0f);
    EXPECT_EQ(w.camberSlope[i], 0.0f);
  }
}

}  // namespace
}  // namespace kestrel
