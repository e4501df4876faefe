#include "sections/five_digit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/scripted_console.h"
#include "section_workspace.h"

namespace kestrel {
namespace {

using testing::countOf;
using testing::workspaceWithStations;

const float kPi = static_cast<float>(4.0 * std::atan(1.0));
const char* const kThirdDigitMessage = "  THIRD DIGIT OUT OF RANGE, ASSUMING NEAREST VALID VALUE";
const char* const kSecondDigitMessage =
    "  SECOND DIGIT OUT OF RANGE, ENTER A VALUE ABOVE 0 AND UP TO 8.45";

TEST(ArcSine, EndsAreExactAndTheRestIsTheArcsine) {
  EXPECT_EQ(arcSine(0.0f, kPi), 0.0f);
  EXPECT_EQ(arcSine(1.0f, kPi), kPi / 2.0f);
  EXPECT_EQ(arcSine(-1.0f, kPi), -kPi / 2.0f);
  for (const float a : {0.5f, -0.5f, 0.595f, 0.99f, -0.999f, 1e-6f}) {
    SCOPED_TRACE(a);
    EXPECT_FLOAT_EQ(arcSine(a, kPi), static_cast<float>(std::asin(static_cast<double>(a))));
  }
  // Beyond the range the angle stays at the end instead of becoming NaN.
  EXPECT_EQ(arcSine(1.5f, kPi), kPi / 2.0f);
  EXPECT_EQ(arcSine(-2.0f, kPi), -kPi / 2.0f);
}

TEST(FiveDigitMeanLine, BreakPointAndFactorsOfKnownSections) {
  struct Case {
    float l, p, q;
    double r, rTolerance, k1, k1Tolerance;
    bool reflexed;
  } cases[] = {
      {2, 3, 0, 0.20255, 5e-6, 15.946, 5e-4, false},  // 230
      {2, 1, 0, 0.05806, 5e-6, 350.6, 0.05, false},   // 210
      // The reflexed line keeps the r and k1 of the standard line of the same digits.
      {2, 3, 1, 0.20255, 5e-6, 15.946, 5e-4, true},  // 231
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.l << c.p << c.q);
    const auto line = solveFiveDigitMeanLine(c.l, c.p, c.q, kPi);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->r, c.r, c.rTolerance);
    EXPECT_NEAR(line->k1, c.k1, c.k1Tolerance);
    EXPECT_EQ(line->reflexed, c.reflexed);
  }
  const auto reflexed = solveFiveDigitMeanLine(2, 3, 1, kPi);
  ASSERT_TRUE(reflexed.has_value());
  EXPECT_NEAR(reflexed->k21, -5.1e-5, 0.05e-5);
}

TEST(FiveDigitMeanLine, MaximumCamberLiesAtTheDesignPosition) {
  for (const float digitP : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f}) {
    SCOPED_TRACE(digitP);
    const auto line = solveFiveDigitMeanLine(2, digitP, 0, kPi);
    ASSERT_TRUE(line.has_value());
    double bestX = 0.0, bestCamber = -1.0;
    for (int i = 0; i <= 10000; ++i) {
      const float x = static_cast<float>(i / 10000.0);
      const float camber = fiveDigitMeanLinePoint(*line, x).camber;
      if (camber > bestCamber) bestCamber = camber, bestX = x;
    }
    EXPECT_NEAR(bestX, digitP / 20.0, 2e-3);
  }
}

TEST(FiveDigitMeanLine, ClosedAtBothEndsAndSmoothAtTheBreakPoint) {
  for (const float q : {0.0f, 1.0f}) {
    SCOPED_TRACE(q);
    const auto line = solveFiveDigitMeanLine(2, 3, q, kPi);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(fiveDigitMeanLinePoint(*line, 0.0f).camber, 0.0, 1e-9);
    EXPECT_NEAR(fiveDigitMeanLinePoint(*line, 1.0f).camber, 0.0, 1e-9);
    // The forward part ends at r; the aft part starts just behind it.
    const MeanLinePoint atR = fiveDigitMeanLinePoint(*line, line->r);
    const MeanLinePoint behind = fiveDigitMeanLinePoint(*line, std::nextafter(line->r, 2.0f));
    EXPECT_NEAR(atR.camber, behind.camber, 1e-6);
    EXPECT_NEAR(atR.slope, behind.slope, 1e-5);
  }
  // The standard line is straight behind r: yc = k1/6 r^3 (1 - x).
  const auto standard = solveFiveDigitMeanLine(2, 3, 0, kPi);
  const double k = standard->k1 / 6.0 * std::pow(standard->r, 3.0);
  EXPECT_NEAR(fiveDigitMeanLinePoint(*standard, 0.6f).camber, k * 0.4, 1e-7);
  EXPECT_NEAR(fiveDigitMeanLinePoint(*standard, 0.6f).slope, -k, 1e-7);
}

TEST(FiveDigitMeanLine, SecondDigitsWithoutABreakPointAreRejected) {
  // p = P / 20 must lie above 0 and below 1 - 1/sqrt(3) = 0.4226 (P = 8.453) for r < 1;
  // at P = 9 no r exists at all. None of these may loop on.
  for (const float digitP : {0.0f, -1.0f, 8.5f, 8.8f, 9.0f, 20.0f, 1e30f}) {
    SCOPED_TRACE(digitP);
    EXPECT_FALSE(solveFiveDigitMeanLine(2, digitP, 0, kPi).has_value());
  }
  for (const float digitP : {0.5f, 1.0f, 5.0f, 8.0f, 8.45f}) {
    SCOPED_TRACE(digitP);
    const auto line = solveFiveDigitMeanLine(2, digitP, 0, kPi);
    ASSERT_TRUE(line.has_value());
    EXPECT_GT(line->r, 0.0f);
    EXPECT_LT(line->r, 1.0f);
    EXPECT_TRUE(std::isfinite(line->k1));
  }
  EXPECT_FALSE(solveBreakPoint(0.45f).has_value());
  EXPECT_FALSE(solveBreakPoint(0.44f).has_value());
}

TEST(FiveDigitSection, Section23012WithItsDialogue) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({"2", "3", "0", "12"});
  generateFiveDigit(w, console);
  EXPECT_EQ(console.transcript(),
            " You Have Chosen To Create A NACA 5 Digit Airfoil\n\n"
            " Enter The First Digit Of The 5 Digit Designation? 2\n"
            " Enter The Second Digit Of The 5 Digit Designation? 3\n"
            " Enter The Third Digit Of The 5 Digit Designation? 0\n"
            " Enter The Last Two Digits Of The 5 Digit Designation? 12\n\n");
  EXPECT_EQ(w.designation, " 23012");
  EXPECT_EQ(w.thicknessRatio, 0.12f);
  EXPECT_EQ(w.computationalPoints, 100.0f);
  const auto line = solveFiveDigitMeanLine(2, 3, 0, kPi);
  for (std::size_t i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.thickness[i], fourDigitThickness(w.stations[i], 0.12f));
    EXPECT_EQ(w.camber[i], fiveDigitMeanLinePoint(*line, w.stations[i]).camber);
    EXPECT_EQ(w.camberSlope[i], fiveDigitMeanLinePoint(*line, w.stations[i]).slope);
  }
  // 0.0105 t at the trailing edge, where the mean line closes.
  EXPECT_NEAR(w.thickness[100], 0.00126, 1e-9);
  EXPECT_NEAR(w.camber[100], 0.0, 1e-9);
}

TEST(FiveDigitSection, SecondDigitWithoutAMeanLineIsAskedAgain) {
  Workspace w = workspaceWithStations(61);
  ScriptedConsole console({"2", "9", "0", "3", "0", "12"});
  generateFiveDigit(w, console);
  EXPECT_EQ(countOf(console.transcript(), kSecondDigitMessage), 2);
  EXPECT_EQ(countOf(console.transcript(), " Enter The Second Digit Of The 5 Digit Designation? "),
            3);
  EXPECT_EQ(w.digitP, 3.0f);
  EXPECT_EQ(w.designation, " 23012");
  EXPECT_EQ(console.answersLeft(), 0u);
}

TEST(FiveDigitSection, FirstDigitZeroIsComputedAtTheOutputStations) {
  Workspace w = workspaceWithStations(21);
  // Without camber a second digit of 0 needs no mean line and is taken as typed.
  ScriptedConsole console({"0", "0", "0", "12"});
  generateFiveDigit(w, console);
  EXPECT_EQ(console.transcript().find("OUT OF RANGE"), std::string::npos);
  EXPECT_EQ(w.computationalPoints, 21.0f);
  for (std::size_t i = 1; i <= 21; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.stations[i], w.inputStations[i]);
    EXPECT_EQ(w.camber[i], 0.0f);
    EXPECT_EQ(w.camberSlope[i], 0.0f);
  }
  EXPECT_EQ(w.thickness[21], fourDigitThickness(1.0f, 0.12f));
  EXPECT_EQ(w.designation, " 12");
}

TEST(FiveDigitSection, ThirdDigitChoosesTheLineAndOutOfRangeDigitsAreReported) {
  const auto camberOf = [](const std::string& third, std::string& transcript) {
    Workspace w = workspaceWithStations(61);
    ScriptedConsole console({"2", "3", third, "12"});
    generateFiveDigit(w, console);
    transcript = console.transcript();
    return std::make_pair(w.camber, w.designation);
  };
  std::string ignored;
  const auto standard = camberOf("0", ignored).first;
  const auto reflexed = camberOf("1", ignored).first;
  ASSERT_NE(standard, reflexed);
  struct Case {
    const char* third;
    bool message;
    bool reflexed;
    const char* designation;
  } cases[] = {
      {"0", false, false, " 23012"}, {"1", false, true, " 23112"},   {"2", true, true, " 23212"},
      {"-1", true, false, " 22912"}, {"0.5", false, true, " 23062"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.third);
    std::string transcript;
    const auto [camber, designation] = camberOf(c.third, transcript);
    EXPECT_EQ(countOf(transcript, kThirdDigitMessage), c.message ? 1 : 0);
    if (c.message) {
      // After the empty line that ends the questions.
      EXPECT_NE(transcript.find("12\n\n" + std::string(kThirdDigitMessage) + "\n"),
                std::string::npos);
    }
    EXPECT_EQ(camber, c.reflexed ? reflexed : standard);
    EXPECT_EQ(designation, c.designation);
  }
}

}  // namespace
}  // namespace kestrel
