/*
 * Checks how the 6-series and 6A laws build a section from the database: they pick or interpolate
 * a thickness form by ratio and family digit, then scale a mean line of unit lift by the design
 * lift. Expected values are taken from the table rows themselves, by the row layout of 8 forms per
 * 6-series family and 7 per 6A family. Where the law matches a tabulated entry the tests ask for
 * equality. Where it goes through the interpolation formula they either allow a few float steps or
 * repeat the same interpolation. The results stand at the 26 table stations, whatever stations the
 * caller passes.
 */
#include "series6/series6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "series6/section_database.h"
#include "series6/tabulated_section.h"
#include "stations/distributions.h"

namespace kestrel {
namespace {

/// A few float steps at the size of `scale` (for results that reach a table end through the
/// interpolation formula rather than by a match).
double fewUlps(double scale) {
  // Zero has no binary exponent for ilogb to return, so it gets a small absolute tolerance. For
  // 0.06 the exponent is -5, one float step is 2^-28, and four of them allow about 1.5e-8.
  if (scale == 0.0) return 1e-12;
  return 4.0 * std::ldexp(1.0, std::ilogb(std::fabs(scale)) - 23);
}

double db(std::size_t row, std::size_t column) {
  return sectionDatabase().at(row, column);
}

/// Database value divided by 100, stored as a float as the law stores the table column.
float percent(std::size_t row, std::size_t column) {
  // The division is done in double and rounded once; dividing in float could differ in the last
  // bit and upset the exact comparisons.
  return static_cast<float>(db(row, column) / 100.0);
}

/// The digits 6, P, M, TC with mean line a.
DesignationDigits tabulatedDigits(float p, float m, float tc, float a = 1.0f) {
  // `m` is the design lift in tenths and `tc` the thickness in percent, so 2 and 12 mean 0.2 and
  // 0.12.
  DesignationDigits d;
  d.digitL = 6;
  d.digitP = p;
  d.digitM = m;
  d.digitsTC = tc;
  d.meanLineA = a;
  return d;
}

SectionLaws series6(float p, float m, float tc, float a = 1.0f) {
  // An empty span is enough, since this law takes its stations from the table.
  return series6Laws(tabulatedDigits(p, m, tc, a), std::span<const float>{});
}
SectionLaws series6A(float p, float m, float tc) {
  return series6ALaws(tabulatedDigits(p, m, tc), std::span<const float>{});
}

TEST(Series6Laws, Section65212WithTheDefaultMeanLine) {
  const SectionLaws laws = series6(5, 2, 12);
  ASSERT_EQ(laws.size(), 26u);
  EXPECT_EQ(laws.thicknessRatio, 0.12f);
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i - 1], percent(1, i));
    // t = 0.12 and family digit 5 are both tabulated: the 65-012 form itself.
    EXPECT_EQ(laws.thickness[i - 1], percent(22, i));
    // a = 1 is the last mean line, reached through the formula: within the last bit.
    const double camber = 0.2 * db(83, i) / 100.0;
    // Ordinates are in percent and are divided by 100, but slopes are plain ratios and are not.
    const double slope = 0.2 * db(84, i);
    EXPECT_NEAR(laws.camber[i - 1], camber, fewUlps(camber));
    EXPECT_NEAR(laws.camberSlope[i - 1], slope, fewUlps(slope));
  }
  EXPECT_EQ(laws.x[0], 0.0f);
  EXPECT_EQ(laws.x[25], 1.0f);
  EXPECT_EQ(laws.thickness[0], 0.0f);
  EXPECT_EQ(laws.thickness[25], 0.0f);
  EXPECT_EQ(laws.camberSlope[0], 0.0f);
}

TEST(Series6Laws, TabulatedMeanLinesAreMatched) {
  // The line for a starts at row 63 + 2 * (10 a), so a = 0.5 gives row 73.
  struct Case {
    float a;
    std::size_t ordinateRow;  // the slopes follow in the next row
  } cases[] = {{0.0f, 63}, {0.5f, 73}};
  const float cl = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    const SectionLaws laws = series6(5, 2, 12, c.a);
    for (std::size_t i = 1; i <= 26; ++i) {
      SCOPED_TRACE(i);
      // The order of rounding matters for equality: the ordinate is first rounded to a float
      // fraction, then multiplied by the lift in double and rounded again. The slope is rounded
      // only once.
      EXPECT_EQ(laws.camber[i - 1], static_cast<float>(double(percent(c.ordinateRow, i)) * cl));
      EXPECT_EQ(laws.camberSlope[i - 1], static_cast<float>(db(c.ordinateRow + 1, i) * double(cl)));
    }
  }
}

TEST(Series6Laws, MeanLineBetweenTabulatedLinesAndBeyondThem) {
  // a = 0.75 lies between the 0.7 and 0.8 lines; a = 1.2 extrapolates past the a = 1 line.
  for (const float a : {0.75f, 1.2f}) {
    SCOPED_TRACE(a);
    const SectionLaws laws = series6(4, 1, 15, a);
    std::vector<float> xs, ys;
    for (std::size_t m = 1; m <= 11; ++m) {
      // The knots are built as m / 10 in double and then rounded, not by adding 0.1 repeatedly,
      // which would drift from the decimal values.
      xs.push_back(static_cast<float>(double(m - 1) / 10.0));
      ys.push_back(percent(62 + 1 + 2 * (m - 1), 16));
    }
    EXPECT_EQ(laws.camber[15], static_cast<float>(double(tableInterpolate(xs, ys, a)) * 0.1f));
    // Only the interpolated case must lie between its neighbours, rows 63 + 2 * 7 = 77 and 79. An
    // extrapolated value need not.
    if (a < 1.0f) {
      const float lo = percent(77, 16), hi = percent(79, 16);
      EXPECT_GT(laws.camber[15], 0.1f * std::min(lo, hi));
      EXPECT_LT(laws.camber[15], 0.1f * std::max(lo, hi));
    }
  }
}

TEST(Series6Laws, FamilyDigitsAtBothEndsOfTheTable) {
  // The 12 % form is the fifth of each family, so its row is the family's first row plus 4: 2 + 4
  // = 6 for digit 3 and 34 + 4 = 38 for digit 7.
  struct Case {
    float digit;
    std::size_t row;  // the t/c 0.12 form of that family
    bool exact;       // 3 is matched; 7 comes through the formula at the right end
  } cases[] = {{3, 6, true}, {7, 38, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digit);
    const SectionLaws laws = series6(c.digit, 0, 12);
    for (std::size_t i = 1; i <= 26; ++i) {
      SCOPED_TRACE(i);
      const float form = percent(c.row, i);
      if (c.exact) {
        EXPECT_EQ(laws.thickness[i - 1], form);
      } else {
        EXPECT_NEAR(laws.thickness[i - 1], form, fewUlps(form));
      }
    }
  }
}

TEST(Series6Laws, ThicknessOutsideTheFormsScalesTheNearestForm) {
  // Outside the tabulated ratios the whole form is scaled by the ratio of thicknesses. At 4 % the
  // 6 % form is multiplied by 0.04 / 0.06 = 0.667, and at 25 % the 21 % form by 0.25 / 0.21 =
  // 1.19.
  struct Case {
    float digits;
    std::size_t row;  // the 65-series form that is scaled
    double factor;
  } cases[] = {{4, 18, 0.04 / 0.06}, {25, 25, 0.25 / 0.21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    const SectionLaws laws = series6(5, 0, c.digits);
    for (std::size_t i = 1; i <= 26; ++i) {
      SCOPED_TRACE(i);
      const double expected = db(c.row, i) / 100.0 * c.factor;
      EXPECT_NEAR(laws.thickness[i - 1], expected, fewUlps(expected));
    }
  }
}

TEST(Series6Laws, ThicknessesOutsideTheFormsAreNamedAndFortyPercentHasNone) {
  // `form` is the ratio of the form that gets scaled, and empty when the thickness lies within the
  // forms, with both ends, 6 and 21, counted as inside. From 40 % on a form is still named, but
  // `scalable` is false, so a caller has to ask both questions.
  struct Case {
    float tc;
    std::optional<float> form;
    bool scalable;
  } cases[] = {{3, 0.06f, true},  {5.9f, 0.06f, true}, {6, std::nullopt, true},
               {21, std::nullopt, true}, {22, 0.21f, true}, {39, 0.21f, true},
               {40, 0.21f, false}, {99, 0.21f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tc);
    const DesignationDigits d = tabulatedDigits(5, 2, c.tc);
    EXPECT_EQ(scaledTabulatedForm(d), c.form);
    EXPECT_EQ(hasScalableThickness(d), c.scalable);
  }
}

TEST(Series6Laws, ThicknessOfNinePercentLiesJustBelowTheNinePercentForm) {
  // The tabulated ratio is one float step above 0.09f, so 9 % does not match it and is
  // interpolated from just below. That is why the loop compares with a tolerance and not for
  // equality.
  EXPECT_EQ(kSeries6Ratios[2], std::nextafter(0.09f, 1.0f));
  const SectionLaws laws = series6(5, 0, 9);
  for (std::size_t i = 2; i <= 25; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(laws.thickness[i - 1], percent(20, i), 1e-7);
  }
}

TEST(Series6Laws, NoCamberLeavesTheMeanLineParameterUnused) {
  // The parameter 0.5 is passed on purpose: with a design lift of 0 it must have no effect on the
  // result.
  const SectionLaws laws = series6(3, 0, 18, 0.5f);
  for (std::size_t i = 0; i < 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.camber[i], 0.0f);
    EXPECT_EQ(laws.camberSlope[i], 0.0f);
  }
}

TEST(Series6Laws, FamilyDigitBeyondTheTableIsExtrapolated) {
  const SectionLaws laws = series6(8, 0, 12);
  // The 63- to 67-series forms of 12 % at 50 % chord, extrapolated to family digit 8.
  std::vector<float> xs, ys;
  // These are rows 6, 14, 22, 30 and 38, 8 apart because each family has 8 forms, with the family
  // digits 3 to 7 as knots.
  for (std::size_t j = 1; j <= 5; ++j) {
    xs.push_back(float(j + 2));
    ys.push_back(percent(1 + 5 + 8 * (j - 1), 16));
  }
  // Equality requires the law to extrapolate through the same function and the same knots, with no
  // clamping of the digit to 7.
  EXPECT_EQ(laws.thickness[15], tableInterpolate(xs, ys, 8.0f));
  EXPECT_NE(laws.thickness[15], ys.back());  // beyond the 67-series, not its copy
}

TEST(Series6Laws, TheTableStationsWhateverStationsAreGiven) {
  // Fewer computational stations than the table has still give the whole table.
  const std::vector<float> few = computationalStations(10);
  // Both laws get 10 stations, so a result sized by the argument would fail the count of 26.
  for (const SectionLaws& laws : {series6Laws(tabulatedDigits(5, 0, 12), few),
                                  series6ALaws(tabulatedDigits(4, 0, 12), few)}) {
    ASSERT_EQ(laws.size(), 26u);
    EXPECT_EQ(laws.x[15], percent(1, 16));
    EXPECT_EQ(laws.x[25], 1.0f);
  }
  EXPECT_EQ(series6Laws(tabulatedDigits(5, 0, 12), few).thickness[15], percent(22, 16));
}

TEST(TabulatedDesignation, DigitsAndSeparator) {
  // The lift digit and the thickness are joined as 100 * M + TC: 2 and 12 give 212, and a lift
  // digit of 0 leaves just 18. A negative lift digit gives -100 + 10 = -90, whose sign follows the
  // separator and makes the double dash.
  EXPECT_EQ(tabulatedDesignation(6, 5, 2, 12, "-"), " 65- 212");
  EXPECT_EQ(tabulatedDesignation(6, 3, 0, 18, "-"), " 63- 18");
  EXPECT_EQ(tabulatedDesignation(6, 4, 2, 10, "A"), " 64A 210");
  EXPECT_EQ(tabulatedDesignation(6, 4, -1, 10, "-"), " 64--90");
}

TEST(Series6ALaws, Section64A210) {
  const SectionLaws laws = series6A(4, 2, 10);
  ASSERT_EQ(laws.size(), 26u);
  EXPECT_EQ(laws.thicknessRatio, 0.1f);
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.x[i - 1], percent(1, i));
    // The 6A families have no 9 % form, so 10 % is the third row of the 64A block: 49 + 2 = 51.
    EXPECT_EQ(laws.thickness[i - 1], percent(51, i));  // 64A010, matched in ratio and family
    // Unlike the 6-series camber, this is computed in double throughout and rounded once at the
    // end; rounding the ordinate first could change the last bit.
    EXPECT_EQ(laws.camber[i - 1], static_cast<float>(db(85, i) / 100.0 * 0.2f));
    EXPECT_EQ(laws.camberSlope[i - 1], static_cast<float>(db(86, i) * 0.2f));
  }
  EXPECT_EQ(laws.thickness[25], 0.00021f);  // the blunt trailing edge
  // The table holds the same slope at these two stations, so the equality must survive the scaling
  // by the lift.
  EXPECT_EQ(laws.camberSlope[23], laws.camberSlope[24]);
  EXPECT_EQ(laws.camberSlope[25], 0.0f);
}

TEST(Series6ALaws, NinePercentIsInterpolatedBetweenTheEightAndTenPercentForms) {
  const SectionLaws laws = series6A(4, 0, 9);
  // The nose is left out because both forms are 0 there and a strict comparison would fail. The
  // last station is kept, since the blunt trailing edge also grows with thickness.
  for (std::size_t i = 2; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(laws.thickness[i - 1], percent(50, i));
    EXPECT_LT(laws.thickness[i - 1], percent(51, i));
  }
}

TEST(Series6ALaws, FamilyDigitsOutsideTheFormsStayFinite) {
  // The tabulated 6A families are 3, 4 and 5, so 2, 6 and 7 are extrapolated, where a bad divisor
  // would show as an infinity or NaN.
  for (const float digit : {2.0f, 3.0f, 5.0f, 6.0f, 7.0f}) {
    SCOPED_TRACE(digit);
    const SectionLaws laws = series6A(digit, 0, 12);
    EXPECT_TRUE(std::ranges::all_of(laws.thickness, [](float y) { return std::isfinite(y); }));
  }
}

TEST(Series6ALaws, NoCamberGivesZeroMeanLine) {
  const SectionLaws laws = series6A(5, 0, 12);
  for (std::size_t i = 1; i <= 26; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laws.camber[i - 1], 0.0f);
    EXPECT_EQ(laws.camberSlope[i - 1], 0.0f);
    EXPECT_EQ(laws.thickness[i - 1], percent(59, i));  // 65A012
  }
}

TEST(MeanLineParameter, EmptyAnswerIsOneOtherwiseTheLeadingNumber) {
  // An empty answer takes the default a = 1, but text without a leading number reads as 0, so the
  // two must not be merged.
  EXPECT_EQ(meanLineParameter(""), 1.0f);
  EXPECT_EQ(meanLineParameter("0"), 0.0f);
  EXPECT_EQ(meanLineParameter("x"), 0.0f);
  EXPECT_EQ(meanLineParameter("none"), 0.0f);
  EXPECT_EQ(meanLineParameter("0.5"), 0.5f);
  EXPECT_EQ(meanLineParameter("0.5 or so"), 0.5f);
  EXPECT_EQ(meanLineParameter("1.2 please"), 1.2f);
  EXPECT_EQ(meanLineParameter("1.5"), 1.5f);  // not limited to 0..1
  // The number is well formed but too large for a float. It is reported as no value, unlike plain
  // text, which gives 0.
  EXPECT_FALSE(meanLineParameter("1e50").has_value());
}

}  // namespace
}  // namespace kestrel
