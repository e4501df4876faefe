#include "sections/series16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "console/scripted_console.h"
#include "section_workspace.h"
#include "sections/modified_four_digit.h"

namespace kestrel {
namespace {

using testing::workspaceWithStations;

const float kPi = static_cast<float>(4.0 * std::atan(1.0));

TEST(UniformLoadMeanLine, CamberAndSlopeOfTheClosedForm) {
  // yc = cl / (4 pi) (-(1 - x) ln(1 - x) - x ln x), dyc/dx = cl / (4 pi) ln((1 - x) / x).
  for (const float x : {0.01f, 0.1f, 0.25f, 0.5f, 0.8f, 0.99f}) {
    SCOPED_TRACE(x);
    const double xd = x, k = 0.2 / (4.0 * std::numbers::pi);
    const MeanLinePoint point = uniformLoadMeanLine(x, 0.2f, kPi);
    EXPECT_NEAR(point.camber, -k * ((1 - xd) * std::log(1 - xd) + xd * std::log(xd)), 1e-8);
    EXPECT_NEAR(point.slope, k * std::log((1 - xd) / xd), 1e-7);
  }
  // Undefined at the ends: left at 0.
  for (const float x : {0.0f, 1.0f, -0.1f, 1.1f}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(uniformLoadMeanLine(x, 0.2f, kPi).camber, 0.0f);
    EXPECT_EQ(uniformLoadMeanLine(x, 0.2f, kPi).slope, 0.0f);
  }
}

TEST(Series16Section, Section16212) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({"16", "2", "12"});
  generateSeries16(w, console);
  EXPECT_EQ(console.transcript(),
            " You Have Chosen To Create A NACA 16 Series Airfoil\n\n"
            " Enter The First Two Digits Of The Designation? 16\n"
            " Enter The Third Digit Of The Designation? 2\n"
            " Enter The Last Two Digits Of The Designation? 12\n\n");
  EXPECT_EQ(w.designation, " 16212");
  EXPECT_EQ(w.digitM, 2.0f);
  EXPECT_EQ(w.digitsTC, 12.0f);
  EXPECT_EQ(w.digitIP, 4.0f);
  EXPECT_EQ(w.thicknessRatio, 0.12f);
  EXPECT_EQ(w.computationalPoints, 100.0f);

  // Station 50 of 100 lies at half chord, where the camber is largest: 0.2 / (4 pi) ln 2.
  ASSERT_NEAR(w.stations[50], 0.5, 1e-7);
  EXPECT_NEAR(w.camber[50], 0.011032, 5e-7);
  EXPECT_NEAR(w.thickness[50], 0.06, 1e-7);
  for (std::size_t i = 1; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(w.camber[i], w.camber[50]);
    if (i < 50) {
      EXPECT_GT(w.camberSlope[i], 0.0f);
    } else if (i > 50) {
      EXPECT_LT(w.camberSlope[i], 0.0f);
    }
  }
  // The last station, x = 1, keeps no mean line.
  ASSERT_EQ(w.stations[100], 1.0f);
  EXPECT_EQ(w.camber[100], 0.0f);
  EXPECT_EQ(w.camberSlope[100], 0.0f);
  EXPECT_FLOAT_EQ(w.thickness[100], 0.0012f);
}

TEST(Series16Section, ThirdDigit10GivesTheUniformLoadMaximumCamber) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({"16", "10", "12"});
  generateSeries16(w, console);
  EXPECT_NEAR(w.camber[50], 0.05516, 5e-6);
  EXPECT_EQ(w.designation, " 17012");
}

TEST(Series16Section, StationsAtTheEndsGetNoMeanLine) {
  Workspace w = workspaceWithStations(61);
  // Stations placed by hand, as no distribution puts 0 among the computational ones.
  w.computationalPoints = 3;
  w.stations[1] = 0.0f;
  w.stations[2] = 0.5f;
  w.stations[3] = 1.0f;
  ScriptedConsole console({"16", "2", "12"});
  generateSeries16(w, console);
  EXPECT_EQ(w.camber[1], 0.0f);
  EXPECT_EQ(w.camberSlope[1], 0.0f);
  EXPECT_EQ(w.thickness[1], 0.0f);
  EXPECT_NEAR(w.camber[2], 0.011032, 5e-7);
  EXPECT_EQ(w.camber[3], 0.0f);
  EXPECT_EQ(w.camberSlope[3], 0.0f);
}

TEST(Series16Section, Section16012AtTheOutputStations) {
  Workspace w = workspaceWithStations(11, 1.0f);
  ScriptedConsole console({"16", "0", "12"});
  generateSeries16(w, console);
  EXPECT_EQ(w.computationalPoints, 11.0f);
  EXPECT_EQ(w.designation, " 16012");
  const ModifiedFourDigitLaw law = modifiedFourDigitLaw(0.5f, 4.0f);
  for (std::size_t i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.stations[i], w.inputStations[i]);
    EXPECT_EQ(w.thickness[i], modifiedFourDigitThickness(0.12f, law, w.stations[i]));
    EXPECT_EQ(w.camber[i], 0.0f);
    EXPECT_EQ(w.camberSlope[i], 0.0f);
  }
  EXPECT_FLOAT_EQ(w.thickness[6], 0.06f);     // x = 0.5
  EXPECT_FLOAT_EQ(w.thickness[11], 0.0012f);  // x = 1
}

}  // namespace
}  // namespace kestrel
