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
