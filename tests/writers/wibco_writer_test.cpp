#include "writers/wibco_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;
using writertest::zeroSection;

TEST(WibcoWriter, FivePointSectionWithTheUpperStations) {
  EXPECT_EQ(writeWibco(fivePointSection(), {}),
            crLfText({"      5.",
                      " 0.000000  0.098765  0.400000  0.750000  1.000000 ",
                      " 0.000000  0.052123  0.061235  0.030001  0.001260 ",
                      " 0.000000  -.050000  -.040124  -.015000  -.001260 "}));
}

TEST(WibcoWriter, TextbookFrameGivesTheLowerSurfaceAtTheUpperStations) {
  // The lower side of the outline lies on y = -0.1 x: its foremost stretch is the upper
  // surface's point ahead of the leading edge, the rest the lower surface at x values of its
  // own. WIBCO's one row of stations is the upper surface's.
  FinishedSection section;
  section.surfaces.upperX = {0.0f, -0.01f, 0.1f, 0.5f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.001f, 0.05f, 0.06f, 0.0f};
  section.surfaces.lowerX = {0.0f, 0.2f, 0.4f, 0.7f, 1.0f};
  section.surfaces.lowerY = {0.0f, -0.02f, -0.04f, -0.07f, -0.1f};
  section.textbookFrame = true;
  const std::vector<float> lower = lowerOrdinatesAtUpperStations(section.surfaces);
  const float expected[] = {0.0f, 0.001f, -0.01f, -0.05f, -0.1f};
  ASSERT_EQ(lower.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(lower[i], expected[i], 1e-8) << i;
  EXPECT_EQ(testing::splitCrLfLines(writeWibco(section, {})).back(),
            " 0.000000  0.001000  -.010000  -.050000  -.100000 ");
  // In the chord frame the lower ordinates stand as they are.
  section.textbookFrame = false;
  EXPECT_EQ(testing::splitCrLfLines(writeWibco(section, {})).back(),
            " 0.000000  -.020000  -.040000  -.070000  -.100000 ");
}

TEST(WibcoWriter, SevenValuesToALine) {
  FinishedSection section = zeroSection(51);
  section.surfaces.upperX.assign(51, 1.0f);
  const std::vector<std::string> lines = testing::splitCrLfLines(writeWibco(section, {}));
  ASSERT_EQ(lines.size(), 1u + 3u * 8u);
  EXPECT_EQ(lines[0], "     51.");
  for (std::size_t block = 0; block < 3; ++block) {
    SCOPED_TRACE(block);
    for (std::size_t line = 0; line < 7; ++line) EXPECT_EQ(lines[1 + 8 * block + line].size(), 70u);
    EXPECT_EQ(lines[1 + 8 * block + 7].size(), 20u);
  }
  EXPECT_EQ(lines[1], " 1.000000  1.000000  1.000000  1.000000  1.000000  1.000000  1.000000 ");
  EXPECT_EQ(lines[9].substr(0, 10), " 0.000000 ");
}

TEST(WibcoWriter, PointCountsAndTheirLines) {
  struct Case {
    std::size_t n;
    std::size_t lines;
    const char* countLine;
    std::size_t lastLineSize;
  } cases[] = {
      // Seven points fill one line per block exactly; 100 leave two for the last line.
      {7, 4, "      7.", 70},
      {100, 1 + 3 * 15, "     %100.", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const std::vector<std::string> lines = testing::splitCrLfLines(writeWibco(zeroSection(c.n), {}));
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[0], c.countLine);
    EXPECT_EQ(lines.back().size(), c.lastLineSize);
  }
}

}  // namespace
}  // namespace kestrel
