/*
 * Checks the text of a Loftsman file: a header with the point count, the chord, the trailing-edge
 * thickness and the thickness ratio, then the numbered outline points. The outline runs from the
 * upper trailing edge round the nose to the lower trailing edge with the nose written once, so n
 * points a surface give 2n - 1 numbers. The later tests use that rule to reach counts of two,
 * three and four digits.
 */
#include "writers/loftsman_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;
using writertest::zeroSection;

TEST(LoftsmanWriter, FivePointSectionNumberedFromTheUpperTrailingEdge) {
  EXPECT_EQ(writeLoftsman(fivePointSection(), {}),
            crLfText({"  9 1.000000 0.002520 0.120000",
                      "   1 1.0000000 0.0012600",
                      "   2 0.7500000 0.0300012",
                      "   3 0.4000000 0.0612347",
                      "   4 0.0987654 0.0521234",
                      "   5 0.0000000 0.0000000",
                      "   6 0.1012346 -.0500000",
                      "   7 0.4000000 -.0401236",
                      "   8 0.7500000 -.0150001",
                      "   9 1.0000000 -.0012600"}));
}

TEST(LoftsmanWriter, TrailingEdgeThicknessAddsTheMagnitudes) {
  FinishedSection section = fivePointSection();
  // The upper ordinate 0.00126 and the lower -0.00126 give 0.00252; a plain sum would cancel to
  // zero.
  EXPECT_FLOAT_EQ(trailingEdgeThickness(section.surfaces), 0.00252f);
  section.surfaces.upperY.back() = section.surfaces.lowerY.back() = 0.0f;
  EXPECT_EQ(trailingEdgeThickness(section.surfaces), 0.0f);
  EXPECT_EQ(testing::splitCrLfLines(writeLoftsman(section, {})).at(0),
            "  9 1.000000 0.000000 0.120000");
}

TEST(LoftsmanWriter, CountsOfTwoAndThreeDigits) {
  struct Case {
    std::size_t n;
    const char* header;
    const char* lastLine;
  } cases[] = {
      {26, " 51 1.000000 0.000000 0.120000", "  51 0.0000000 0.0000000"},
      {51, "101 1.000000 0.000000 0.120000", " 101 0.0000000 0.0000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    FinishedSection section = zeroSection(c.n);
    section.thicknessRatio = 0.12f;
    const std::vector<std::string> lines = testing::splitCrLfLines(writeLoftsman(section, {}));
    // With the header, the 2n - 1 points make 2n lines: 26 points a surface give 51 numbers and 52
    // lines.
    ASSERT_EQ(lines.size(), 2 * c.n);
    EXPECT_EQ(lines.front(), c.header);
    EXPECT_EQ(lines.back(), c.lastLine);
  }
}

TEST(LoftsmanWriter, PointNumbersOfFourDigitsOverflow) {
  const std::vector<std::string> lines =
      testing::splitCrLfLines(writeLoftsman(zeroSection(501), {}));
  ASSERT_EQ(lines.size(), 1002u);
  // 501 points a surface give 1001 numbers, one digit more than the three positions of the count
  // field.
  EXPECT_EQ(lines[0].substr(0, 6), "%1001 ");
  // The header is at index 0, so the index of a line is also its point number. 999 is the last to
  // fit; from 1000 on the percent sign pushes the columns to the right.
  EXPECT_EQ(lines[999], " 999 0.0000000 0.0000000");
  EXPECT_EQ(lines[1000], " %1000 0.0000000 0.0000000");
}

}  // namespace
}  // namespace kestrel
