/*
 * Turns one line of text into an indexed list of section designations, a grid or a random sample,
 * and checks either the list or the refusal that names the broken rule. The tests that go on to
 * use a sweep assert that it is set before dereferencing it. Grids and samples both feed their
 * texts back through parseDesignation, so a sweep may only write what the reader of single
 * designations accepts. The last test checks that reader's continuous 4-digit form by itself.
 */
#include "catalogue/sweeps.h"

#include <gtest/gtest.h>

#include <set>

#include "catalogue/designations.h"

namespace kestrel {
namespace {

// Three values of m, one of p and four of t (6, 12, 18, 24) make 12 designations. With t fastest,
// index 5 is m 1 and the second t: 1412.
TEST(Sweeps, AGridGivesEveryCombinationWithTheLastParameterFastest) {
  const SweepReading reading = readGrid("4-digit m=0:2 p=4 t=6:24:6");
  ASSERT_TRUE(reading.sweep) << reading.refusal;
  const Sweep& sweep = *reading.sweep;
  ASSERT_EQ(sweep.size(), 12u);
  const char* expected[] = {"0406", "0412", "0418", "0424", "1406", "1412",
                            "1418", "1424", "2406", "2412", "2418", "2424"};
  for (std::size_t i = 0; i < sweep.size(); ++i) EXPECT_EQ(sweep.designation(i), expected[i]);
}

TEST(Sweeps, EachFamilyWritesDesignationsTheCommandLineReads) {
  const struct {
    const char* line;
    const char* first;
    const char* last;
  } cases[] = {
      {"4-digit m=0,4 p=1:9 t=6:24", "0106", "4924"},
      {"5-digit l=2 p=1:5 q=0:1 t=12", "21012", "25112"},
      {"16-series l=0:9 t=6,9,12,15,18,21", "16-006", "16-921"},
      {"6-series s=3:7 l=0:9 t=6:21:3", "63-006", "67-921"},
      {"6A-series s=3:5 l=2 t=10", "63A210", "65A210"},
      {"  4-DIGIT   T=12 M=2  P=4 ", "2412", "2412"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SweepReading reading = readGrid(c.line);
    ASSERT_TRUE(reading.sweep) << reading.refusal;
    EXPECT_EQ(reading.sweep->designation(0), c.first);
    EXPECT_EQ(reading.sweep->designation(reading.sweep->size() - 1), c.last);
    // Every index is read back, not just the two ends, since a digit written wrongly may show only
    // in the middle. The 16-series line alone gives 10 times 6 texts.
    for (std::size_t i = 0; i < reading.sweep->size(); ++i) {
      EXPECT_TRUE(parseDesignation(reading.sweep->designation(i)))
          << reading.sweep->designation(i);
    }
  }
}

TEST(Sweeps, BadGridsAreRefusedWithTheirRule) {
  const struct {
    const char* line;
    const char* refusal;
  } cases[] = {
      {"", "no family is named; a grid is"},
      {"7-digit m=1", "'7-digit' is no family a grid runs over"},
      {"4-digit m=0:9 p=4", "the 4-digit grid needs each of mpt: t is missing"},
      {"4-digit m=0:9 p=4 t=12 x=1", "'x=1' is not one of mpt"},
      {"4-digit m=0:9 m=1 p=4 t=12", "m is given twice"},
      {"4-digit m=9:0 p=4 t=12", "m=9:0 is not A:B, A:B:STEP, A,B,C or A"},
      {"4-digit m=0:9:0 p=4 t=12", "m=0:9:0 is not"},
      {"4-digit m=0.5 p=4 t=12", "m=0.5 is not"},
      {"4-digit m=0:10 p=4 t=12", "m of a 4-digit section runs from 0 to 9"},
      {"5-digit l=2 p=6 q=0 t=12", "p of a 5-digit section runs from 1 to 5"},
      {"4-digit m=0:9999 p=0:9999 t=1:99", "m of a 4-digit section runs from 0 to 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SweepReading reading = readGrid(c.line);
    EXPECT_FALSE(reading.sweep);
    // substr takes the whole of a refusal shorter than the expected text, so a short or empty one
    // fails the comparison without throwing.
    EXPECT_EQ(reading.refusal.substr(0, std::string(c.refusal).size()), c.refusal);
  }
}

TEST(Sweeps, ASampleIsTheSameForTheSameSeedAndReadsAsContinuousSections) {
  const SweepReading one = readSample("4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2", 500, 7);
  const SweepReading two = readSample("4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2", 500, 7);
  const SweepReading other = readSample("4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2", 500, 8);
  ASSERT_TRUE(one.sweep && two.sweep && other.sweep) << one.refusal;
  ASSERT_EQ(one.sweep->size(), 500u);
  std::set<std::string> distinct;
  std::size_t differentFromOtherSeed = 0;
  for (std::size_t i = 0; i < 500; ++i) {
    const std::string text = one.sweep->designation(i);
    EXPECT_EQ(text, two.sweep->designation(i));
    // The comparison adds 1 for a differing text and 0 for an equal one.
    differentFromOtherSeed += text != other.sweep->designation(i);
    distinct.insert(text);
    const std::optional<ParsedDesignation> parsed = parseDesignation(text);
    ASSERT_TRUE(parsed) << text;
    // The sample's limits are fractions of the chord, the parsed digits are not: m and t are
    // multiplied by 100 and p by 10, so 0.06, 0.6 and 0.2 become 6, 6 and 20.
    EXPECT_GE(parsed->digits.digitM, 0.0f);
    EXPECT_LE(parsed->digits.digitM, 6.0f);
    EXPECT_GE(parsed->digits.digitP, 2.0f);
    EXPECT_LE(parsed->digits.digitP, 6.0f);
    EXPECT_GE(parsed->digits.digitsTC, 8.0f);
    EXPECT_LE(parsed->digits.digitsTC, 20.0f);
  }
  // The texts must carry enough decimals to keep 500 draws apart; rounding to whole digits would
  // produce duplicates.
  EXPECT_EQ(distinct.size(), 500u);
  EXPECT_EQ(differentFromOtherSeed, 500u);
}

TEST(Sweeps, BadSamplesAreRefused) {
  const struct {
    const char* line;
    std::size_t count;
    const char* refusal;
  } cases[] = {
      {"5-digit l=2:3", 10, "a sample is of continuous 4-digit sections"},
      {"4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2", 0, "a sample holds 1 to"},
      {"4-digit m=0:0.2 p=0.2:0.6 t=0.08:0.2", 10, "m=0:0.2 is not LOW:HIGH within 0 to 0.095"},
      {"4-digit m=0:0.06 p=0.6:0.2 t=0.08:0.2", 10, "p=0.6:0.2 is not LOW:HIGH"},
      {"4-digit m=0:0.06 t=0.08:0.2", 10, "the sample needs each of m, p, t: p is missing"},
      {"4-digit m=0:0.06 p=0.2:0.6 t=0.08:0.2 q=1", 10, "'q=1' is not one of m, p, t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SweepReading reading = readSample(c.line, c.count, 1);
    EXPECT_FALSE(reading.sweep);
    EXPECT_EQ(reading.refusal.substr(0, std::string(c.refusal).size()), c.refusal);
  }
}

TEST(ContinuousFourDigit, ReadsFractionsOfTheChordAndNamesThem) {
  const std::optional<ParsedDesignation> continuous =
      parseDesignation("4-digit:m=0.0237,p=0.4,t=0.12");
  ASSERT_TRUE(continuous);
  EXPECT_FLOAT_EQ(continuous->digits.digitM, 2.37f);
  EXPECT_FLOAT_EQ(continuous->digits.digitP, 4.0f);
  EXPECT_FLOAT_EQ(continuous->digits.digitsTC, 12.0f);
  EXPECT_EQ(designationName(*continuous), "NACA 4-digit m=0.0237 p=0.4 t=0.12");
  // Whole digits are the section of the usual name.
  EXPECT_EQ(designationName(*parseDesignation("NACA 4-DIGIT:M=0.02,P=0.4,T=0.12")), "NACA 2412");
  // Values out of range, a missing or reordered parameter and a trailing comma are refused. A nan
  // compares false with both ends of a range, so it needs its own case.
  for (const char* refused : {"4-digit:m=0.2,p=0.4,t=0.12", "4-digit:m=0.02,p=0.99,t=0.12",
                              "4-digit:m=0.02,p=0.4,t=0", "4-digit:m=0.02,p=0.4",
                              "4-digit:p=0.4,m=0.02,t=0.12", "4-digit:m=nan,p=0.4,t=0.12",
                              "4-digit:m=0.02,p=0.4,t=0.12,"}) {
    EXPECT_FALSE(parseDesignation(refused)) << refused;
  }
}

}  // namespace
}  // namespace kestrel
