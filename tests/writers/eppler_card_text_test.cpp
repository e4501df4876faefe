#include "writers/eppler_card_text.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(EpplerCardText, FlapCardPieces) {
  struct Case {
    float hingeX, hingeY, deflection;
    const char* card;
  } cases[] = {
      {0.75f, 0.0f, 10.0f, "FLAP       2500 0  400 1000"},
      {0.75f, 0.0f, -5.0f, "FLAP       2500 0  400-500"},
      // 1 - 0.7f lies just above 0.3, and 10000 * 0.02f just below 200.
      {0.7f, 0.02f, -12.5f, "FLAP       3000 199  400-1250"},
      // A hinge at the leading edge gives 10000, cut to its first five characters.
      {0.0f, 0.0f, 0.0f, "FLAP       1000 0  400 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(flapCard(c.hingeX, c.hingeY, c.deflection), c.card);
  }
}

TEST(EpplerCardText, AngleCodes) {
  struct Case {
    float reference, output, code;
  } cases[] = {{1, 1, 1}, {2, 1, 0}, {1, 2, 3}, {2, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.reference << "/" << c.output);
    EXPECT_EQ(alfaAngleCode(c.reference, c.output), c.code);
  }
}

}  // namespace
}  // namespace kestrel
