#include "driver/questions.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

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
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
  }
}

TEST(LeadingNumber, BeyondTheFloatRangeIsRefused) {
  EXPECT_FALSE(leadingNumber("1e39").has_value());
  EXPECT_FALSE(leadingNumber("-4E40 and more").has_value());
  EXPECT_TRUE(leadingNumber("3e38").has_value());
}

}  // namespace
}  // namespace kestrel
