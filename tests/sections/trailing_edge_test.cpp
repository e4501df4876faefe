#include "sections/trailing_edge.h"

#include <gtest/gtest.h>

#include <vector>

#include "sections/four_digit.h"

namespace kestrel {
namespace {

TEST(TrailingEdge, TheLinearChangeGivesTheAskedThicknessAndKeepsTheNose) {
  const std::vector<float> x = {0.0f, 0.01f, 0.3f, 1.0f};
  const float t = 0.12f;
  for (float total : {0.0f, 0.002f, 0.01f}) {
    SCOPED_TRACE(total);
    DesignationDigits digits;
    digits.digitsTC = 12.0f;
    SectionLaws laws = fourDigitLaws(digits, x);
    const SectionLaws original = laws;
    setTrailingEdgeThickness(laws, fourDigitThickness(1.0f, t), total);
    EXPECT_FLOAT_EQ(laws.thickness[3], total / 2.0f);
    EXPECT_EQ(laws.thickness[0], original.thickness[0]);
    // The change grows in proportion to x, from nothing at the nose.
    const double yt1 = fourDigitThickness(1.0f, t);
    EXPECT_NEAR(laws.thickness[1] - original.thickness[1], 0.01 * (total / 2.0 - yt1), 1e-8);
  }
}

// The closed coefficient of the x^4 term leaves no thickness at the trailing edge and differs
// from the open law by 0.0105 t x^4 alone.
TEST(TrailingEdge, TheClosedFourDigitLawEndsAtZero) {
  for (float t : {0.06f, 0.12f, 0.21f}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(fourDigitThickness(1.0f, t, true), 0.0f, 1e-7);
    for (float x : {0.1f, 0.5f, 0.9f}) {
      const double x4 = static_cast<double>(x) * x * x * x;
      EXPECT_NEAR(fourDigitThickness(x, t) - fourDigitThickness(x, t, true), 0.0105 * t * x4,
                  2e-7);
    }
  }
}

}  // namespace
}  // namespace kestrel
