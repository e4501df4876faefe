/*
 * Checks two readers of decimal text that both return an optional float. One takes a whole line as
 * a single number and refuses stray characters; the other reads only the number at the start and
 * ignores the rest. Both accept E or D exponents, turn values too small for a float into 0 and
 * return no value for those too large.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace kestrel {
namespace {

TEST(NumberAnswer, AcceptsOneNumberAndRefusesEverythingElse) {
  struct Case {
    const char* line;
    std::optional<float> value;
  } cases[] = {
      // The empty line and blanks alone give 0.
      {"", 0.0f}, {"   ", 0.0f}, {"\t", 0.0f},
      // Digits, sign, point, blanks around.
      {"61", 61.0f}, {"  12  ", 12.0f}, {"+4", 4.0f}, {"-2", -2.0f}, {".5", 0.5f}, {"5.", 5.0f},
      {"0.0", 0.0f}, {"-0", -0.0f}, {"\t3\t", 3.0f},
      // Exponents with E or D, either case.
      {"1E3", 1000.0f}, {"1.5e-2", 0.015f}, {"2D2", 200.0f}, {"2d+2", 200.0f},
      {"3.4E38", 3.4e38f}, {"1e-50", 0.0f},
      // Not numbers.
      {"abc", std::nullopt}, {"12a", std::nullopt}, {"1,2", std::nullopt}, {",", std::nullopt},
      {"1 2", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"1E", std::nullopt},
      {"E5", std::nullopt}, {"\"5\"", std::nullopt}, {"0x10", std::nullopt},
      {"nan", std::nullopt}, {"inf", std::nullopt}, {"-infinity", std::nullopt},
      {"1e39", std::nullopt}, {"-1e39", std::nullopt}, {"1\x01", std::nullopt},
      {"\xff", std::nullopt}, {"++1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line: [") + c.line + "]");
    const std::optional<float> value = parseNumberAnswer(c.line);
    // Stops the test on a mismatch, so the expected value is never dereferenced when it is empty.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      // Equality treats -0 and 0 as the same, so the "-0" row does not prove the sign.
      EXPECT_EQ(*value, *c.value);
    }
  }
}

TEST(NumberAnswer, IsTheNearestFloatToTheDecimalText) {
  EXPECT_EQ(*parseNumberAnswer("0.1"), 0.1f);
  // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
  // even significand.
  EXPECT_EQ(*parseNumberAnswer("16777217"), 16777216.0f);
  EXPECT_TRUE(std::signbit(*parseNumberAnswer("-0")));
}

// An exponent without digits counts as following text: "1e+" gives 1, whereas a whole-line answer
// of "1E" is refused.
TEST(LeadingNumber, ValueOfTheNumberTheTextBeginsWith) {
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      // Plain numbers.
      {"0.5", 0.5f}, {"1", 1.0f}, {".8", 0.8f}, {"5.", 5.0f}, {"-0.3", -0.3f}, {"+0.3", 0.3f},
      {"  0.4", 0.4f}, {"\t0.6", 0.6f},
      // Exponents, E or D.
      {"1E-1", 0.1f}, {"5d-1", 0.5f}, {"2.5e+0", 2.5f},
      // Whatever follows the number is ignored.
      {"0.8 is fine", 0.8f}, {"0.7abc", 0.7f}, {"5.5.5", 5.5f}, {"2e", 2.0f}, {"1e+", 1.0f},
      {"3-4", 3.0f}, {"1 2", 1.0f},
      // No number at the start: 0.
      {"", 0.0f}, {"abc", 0.0f}, {".", 0.0f}, {"-", 0.0f}, {"a1", 0.0f}, {"e5", 0.0f},
      // Below the float range: 0.
      {"1e-60", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<float> value = leadingNumber(c.text);
    // Text without a number still yields a value, 0; an empty result is kept for overflow.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
}

TEST(LeadingNumber, BeyondTheFloatRangeIsRefused) {
  EXPECT_FALSE(leadingNumber("1e39").has_value());
  EXPECT_FALSE(leadingNumber("-4E40 and more").has_value());
  // The largest float is about 3.4028e38, so 3e38 still fits.
  EXPECT_TRUE(leadingNumber("3e38").has_value());
}

}  // namespace
}  // namespace kestrel
