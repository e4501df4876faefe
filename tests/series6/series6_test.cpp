#include "series6/series6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "series6/table_interpolate.h"

namespace kestrel {
namespace {

/// A few float steps at the size of `scale` (for results that reach a table end through the
/// interpolation formula rather than by a match).
double fewUlps(double scale) {
  if (scale == 0.0) return 1e-12;
  return 4.0 * std::ldexp(1.0, std::ilogb(std::fabs(scale)) - 23);
}

/// Database value divided by 100, stored as a float as the generator stores the table column.
float percent(const Workspace& w, std::size_t row, std::size_t column) {
  return static_cast<float>(double(w.sectionDatabase.at(row, column)) / 100.0);
}

struct GeneratorRun {
  Workspace w;
  std::string transcript;
  std::size_t answersLeft = 0;
};

GeneratorRun runGenerator(void (*generator)(Workspace&, Console&),
                          std::vector<std::string> answers) {
  GeneratorRun run;
  allocateWorkspace(run.w);
  ScriptedConsole console(std::move(answers));
  generator(run.w, console);
  run.transcript = console.transcript();
  run.answersLeft = console.answersLeft();
  return run;
}

GeneratorRun series6(std::vector<std::string> answers) {
  return runGenerator(generateSeries6, std::move(answers));
}
GeneratorRun series6A(std::vector<std::string> answers) {
  return runGenerator(generateSeries6A, std::move(answers));
}

TEST(Series6, Section65212WithTheDefaultMeanLine) {
  const GeneratorRun run = series6({"6", "5", "2", "12", ""});
  const Workspace& w = run.w;
  EXPECT_EQ(run.answersLeft, 0u);
  EXPECT_EQ(w.computationalPoints, 26.0f);
  EXPECT_EQ(w.thicknessRatio, 0.12f);
  EXPECT_EQ(w.designation, " 65- 212");
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.stations[i], percent(w, 1, i));
    // t = 0.12 and family digit 5 are both tabulated: the 65-012 form itself.
    EXPECT_EQ(w.thickness[i], percent(w, 22, i));
    // a = 1 is the last mean line, reached through the formula: within the last bit.
    const double camber = 0.2 * w.sectionDatabase.at(83, i) / 100.0;
    const double slope = 0.2 * w.sectionDatabase.at(84, i);
    EXPECT_NEAR(w.camber[i], camber, fewUlps(camber));
    EXPECT_NEAR(w.camberSlope[i], slope, fewUlps(slope));
  }
  EXPECT_EQ(w.stations[1], 0.0f);
  EXPECT_EQ(w.stations[26], 1.0f);
  EXPECT_EQ(w.thickness[1], 0.0f);
  EXPECT_EQ(w.thickness[26], 0.0f);
  EXPECT_EQ(w.camberSlope[1], 0.0f);
  EXPECT_EQ(run.transcript,
            " You Have Chosen To Create A NACA 6 Series Airfoil\n\n"
            " Enter The First Digit Of The 6 Series Designation? 6\n"
            " Enter The Second Digit Of The 6 Series Designation? 5\n"
            " Enter The Third Digit Of The 6 Series Designation? 2\n"
            " Enter The Last Two Digits Of The 6 Series Designation? 12\n"
            " Enter Value Of a For Camberline (0-1)[1]? \n\n");
}

TEST(Series6, TabulatedMeanLineOfAHalf) {
  const GeneratorRun run = series6({"6", "5", "2", "12", "0.5"});
  const Workspace& w = run.w;
  const float cl = 0.2f;
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    // a = 0.5 is matched: rows 73 (ordinates) and 74 (slopes) times cl.
    EXPECT_EQ(w.camber[i], static_cast<float>(double(percent(w, 73, i)) * cl));
    EXPECT_EQ(w.camberSlope[i], static_cast<float>(double(w.sectionDatabase.at(74, i)) * cl));
  }
}

TEST(Series6, MeanLineBetweenTabulatedLinesAndBeyondThem) {
  // a = 0.75 lies between the 0.7 and 0.8 lines; a = 1.2 extrapolates past the a = 1 line.
  for (const char* answer : {"0.75", "1.2 please"}) {
    SCOPED_TRACE(answer);
    const GeneratorRun run = series6({"6", "4", "1", "15", answer});
    const Workspace& w = run.w;
    const float a = std::strtof(answer, nullptr);
    std::vector<float> xs, ys;
    for (std::size_t m = 1; m <= 11; ++m) {
      xs.push_back(static_cast<float>(double(m - 1) / 10.0));
      ys.push_back(percent(w, 62 + 1 + 2 * (m - 1), 16));
    }
    EXPECT_EQ(w.camber[16], static_cast<float>(double(tableInterpolate(xs, ys, a)) * 0.1f));
    if (a < 1.0f) {
      const float lo = percent(w, 77, 16), hi = percent(w, 79, 16);
      EXPECT_GT(w.camber[16], 0.1f * std::min(lo, hi));
      EXPECT_LT(w.camber[16], 0.1f * std::max(lo, hi));
    }
  }
}

TEST(Series6, FamilyDigitsAtBothEndsOfTheTable) {
  struct Case {
    const char* digit;
    std::size_t row;  // the t/c 0.12 form of that family
    bool exact;       // 3 is matched; 7 comes through the formula at the right end
  } cases[] = {{"3", 6, true}, {"7", 38, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digit);
    const GeneratorRun run = series6({"6", c.digit, "0", "12"});
    for (std::size_t i = 1; i <= 26; ++i) {
      SCOPED_TRACE(i);
      const float form = percent(run.w, c.row, i);
      if (c.exact) {
        EXPECT_EQ(run.w.thickness[i], form);
      } else {
        EXPECT_NEAR(run.w.thickness[i], form, fewUlps(form));
      }
    }
    EXPECT_EQ(run.transcript.find("OUTSIDE"), std::string::npos);
  }
}

TEST(Series6, ThicknessOutsideTheFormsScalesTheNearestForm) {
  struct Case {
    const char* digits;
    std::size_t row;  // the 65-series form that is scaled
    double factor;
  } cases[] = {{"04", 18, 0.04 / 0.06}, {"25", 25, 0.25 / 0.21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    const GeneratorRun run = series6({"6", "5", "0", c.digits});
    for (std::size_t i = 1; i <= 26; ++i) {
      SCOPED_TRACE(i);
      const double expected = run.w.sectionDatabase.at(c.row, i) / 100.0 * c.factor;
      EXPECT_NEAR(run.w.thickness[i], expected, fewUlps(expected));
    }
  }
}

TEST(Series6, ThicknessOfNinePercentLiesJustBelowTheNinePercentForm) {
  EXPECT_EQ(kSeries6Ratios[2], std::nextafter(0.09f, 1.0f));
  const GeneratorRun run = series6({"6", "5", "0", "09"});
  for (std::size_t i = 2; i <= 25; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(run.w.thickness[i], percent(run.w, 20, i), 1e-7);
  }
}

TEST(Series6, NoCamberAsksNoMeanLineQuestion) {
  const GeneratorRun run = series6({"6", "3", "0", "18", "unused"});
  EXPECT_EQ(run.answersLeft, 1u);
  EXPECT_EQ(run.transcript.find("Camberline"), std::string::npos);
  EXPECT_EQ(run.w.designation, " 63- 18");
  for (std::size_t i = 1; i <= 26; ++i) {
    EXPECT_EQ(run.w.camber[i], 0.0f) << i;
    EXPECT_EQ(run.w.camberSlope[i], 0.0f) << i;
  }
}

TEST(Series6, FamilyDigitBeyondTheTableIsWarnedAndExtrapolated) {
  const GeneratorRun run = series6({"6", "8", "0", "12"});
  EXPECT_NE(run.transcript.find(
                " Enter The Last Two Digits Of The 6 Series Designation? 12\n"
                "  YOU HAVE ASKED FOR A 6 SERIES AIRFOIL OUTSIDE THE THICKNESS\n"
                "   FORM DATABASE.  RESULTS WILL NOT NECESSARILY BE VALID\n\n\n"),
            std::string::npos)
      << run.transcript;
  // The 63- to 67-series forms of 12 % at 50 % chord, extrapolated to family digit 8.
  std::vector<float> xs, ys;
  for (std::size_t j = 1; j <= 5; ++j) {
    xs.push_back(float(j + 2));
    ys.push_back(percent(run.w, 1 + 5 + 8 * (j - 1), 16));
  }
  EXPECT_EQ(run.w.thickness[16], tableInterpolate(xs, ys, 8.0f));
  EXPECT_NE(run.w.thickness[16], ys.back());  // beyond the 67-series, not its copy
}

TEST(Series6, UnusableMeanLineAnswersAreAskedAgain) {
  // A comma is refused by the text rule; a number beyond the float range here.
  const GeneratorRun run = series6({"6", "5", "2", "12", "1,2", "1e99", "0.5"});
  EXPECT_EQ(run.answersLeft, 0u);
  EXPECT_EQ(run.w.camber[16], static_cast<float>(double(percent(run.w, 73, 16)) * 0.2f));
  EXPECT_NE(run.transcript.find("(0-1)[1]? 1e99\nRedo from start\n"), std::string::npos)
      << run.transcript;
}

TEST(Series6, LeadingNumberOfTheAnswerIsTheMeanLineParameter) {
  const GeneratorRun zero = series6({"6", "5", "2", "12", "none"});
  const GeneratorRun half = series6({"6", "5", "2", "12", "0.5 or so"});
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(zero.w.camber[i], static_cast<float>(double(percent(zero.w, 63, i)) * 0.2f));
    EXPECT_EQ(half.w.camber[i], static_cast<float>(double(percent(half.w, 73, i)) * 0.2f));
  }
}

TEST(Series6, FewerAirfoilPointsThanTableStationsStillHoldTheSection) {
  Workspace w;
  w.limits.computationalPoints = 10;
  w.limits.airfoilPointLimit = 10;
  allocateWorkspace(w);
  ScriptedConsole console({"6", "5", "0", "12"});
  generateSeries6(w, console);
  ASSERT_GE(w.stations.size(), 27u);
  ASSERT_GE(w.lowerY.size(), 27u);
  EXPECT_EQ(w.stations[26], 1.0f);
  EXPECT_EQ(w.thickness[16], percent(w, 22, 16));
}

TEST(TabulatedDesignation, DigitsAndSeparator) {
  EXPECT_EQ(tabulatedDesignation(6, 5, 2, 12, "-"), " 65- 212");
  EXPECT_EQ(tabulatedDesignation(6, 3, 0, 18, "-"), " 63- 18");
  EXPECT_EQ(tabulatedDesignation(6, 4, 2, 10, "A"), " 64A 210");
  EXPECT_EQ(tabulatedDesignation(6, 4, -1, 10, "-"), " 64--90");
}

TEST(Series6A, Section64A210) {
  const GeneratorRun run = series6A({"6", "4", "2", "10"});
  const Workspace& w = run.w;
  EXPECT_EQ(run.answersLeft, 0u);
  EXPECT_EQ(w.computationalPoints, 26.0f);
  EXPECT_EQ(w.thicknessRatio, 0.1f);
  EXPECT_EQ(w.designation, " 64A 210");
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.stations[i], percent(w, 1, i));
    EXPECT_EQ(w.thickness[i], percent(w, 51, i));  // 64A010, matched in ratio and family
    EXPECT_EQ(w.camber[i], static_cast<float>(w.sectionDatabase.at(85, i) / 100.0 * 0.2f));
    EXPECT_EQ(w.camberSlope[i], static_cast<float>(double(w.sectionDatabase.at(86, i)) * 0.2f));
  }
  EXPECT_EQ(w.thickness[26], 0.00021f);  // the blunt trailing edge
  EXPECT_EQ(w.camberSlope[24], w.camberSlope[25]);
  EXPECT_EQ(w.camberSlope[26], 0.0f);
  EXPECT_EQ(run.transcript,
            " You Have Chosen To Create A NACA 6A Series Airfoil\n\n"
            " Enter The First Digit Of The 6A Series Designation? 6\n"
            " Enter The Second Digit Of The 6A Series Designation? 4\n"
            " Enter The Third Digit Of The 6A Series Designation? 2\n"
            " Enter The Last Two Digits Of The 6A Series Designation? 10\n\n");
}

TEST(Series6A, NinePercentIsInterpolatedBetweenTheEightAndTenPercentForms) {
  const GeneratorRun run = series6A({"6", "4", "0", "09"});
  for (std::size_t i = 2; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(run.w.thickness[i], percent(run.w, 50, i));
    EXPECT_LT(run.w.thickness[i], percent(run.w, 51, i));
  }
}

TEST(Series6A, FamilyDigitsTheSixSeriesAcceptsAreWarned) {
  struct Case {
    const char* digit;
    bool warned;
  } cases[] = {{"2", true}, {"3", false}, {"5", false}, {"6", true}, {"7", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digit);
    const GeneratorRun run = series6A({"6", c.digit, "0", "12"});
    const std::string warning =
        "? 12\n  YOU HAVE ASKED FOR A 6 SERIES AIRFOIL OUTSIDE THE THICKNESS\n"
        "   FORM DATABASE.  RESULTS WILL NOT NECESSARILY BE VALID\n\n\n";
    EXPECT_EQ(run.transcript.find(warning) != std::string::npos, c.warned) << run.transcript;
    EXPECT_TRUE(std::isfinite(run.w.thickness[16]));
  }
}

TEST(Series6A, NoCamberGivesZeroMeanLineWithoutAQuestion) {
  const GeneratorRun run = series6A({"6", "5", "0", "12", "unused"});
  EXPECT_EQ(run.answersLeft, 1u);
  EXPECT_EQ(run.w.designation, " 65A 12");
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.w.camber[i], 0.0f);
    EXPECT_EQ(run.w.camberSlope[i], 0.0f);
    EXPECT_EQ(run.w.thickness[i], percent(run.w, 59, i));  // 65A012
  }
}

TEST(MeanLineParameter, EmptyAnswerIsOneOtherwiseTheLeadingNumber) {
  EXPECT_EQ(meanLineParameter(""), 1.0f);
  EXPECT_EQ(meanLineParameter("0"), 0.0f);
  EXPECT_EQ(meanLineParameter("x"), 0.0f);
  EXPECT_EQ(meanLineParameter("0.5"), 0.5f);
  EXPECT_EQ(meanLineParameter("1.5"), 1.5f);  // not limited to 0..1
  EXPECT_FALSE(meanLineParameter("1e50").has_value());
}

}  // namespace
}  // namespace kestrel
