/*
 * Checks the text of an LED file: an optional header line, a line with the two point counts, then
 * the upper and the lower surface from the nose, each after an empty line. The three-point section
 * and its expected text are shared, so the tests with and without a header differ in the first
 * line alone. A larger section of zeros shows what happens when a count outgrows its field.
 */
#include "writers/led_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::zeroSection;

FinishedSection threePointSection(const std::string& ledHeader) {
  FinishedSection section;
  section.surfaces.upperX = section.surfaces.lowerX = {0.0f, 0.5f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.0529403f, 0.00126f};
  section.surfaces.lowerY = {0.0f, -0.0529403f, -0.00126f};
  section.ledHeader = ledHeader;
  return section;
}

// Everything after the header. The nose is counted and written in both surfaces, and a negative
// ordinate gives up the 0 before its point to make room for the sign.
const std::string kThreePointCountsAndSurfaces = crLfText({"       3.        3.",
                                                           "",
                                                           " 0.0000000 0.0000000",
                                                           " 0.5000000 0.0529403",
                                                           " 1.0000000 0.0012600",
                                                           "",
                                                           " 0.0000000 0.0000000",
                                                           " 0.5000000 -.0529403",
                                                           " 1.0000000 -.0012600"});

TEST(LedWriter, HeaderCountsAndBothSurfaces) {
  const std::string header = " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = 12.0";
  EXPECT_EQ(writeLed(threePointSection(header), {}),
            header + "\r\n" + kThreePointCountsAndSurfaces);
}

TEST(LedWriter, ASectionWithoutAHeaderStartsWithTheCounts) {
  EXPECT_EQ(writeLed(threePointSection(""), {}), kThreePointCountsAndSurfaces);
}

TEST(LedWriter, CountsTooWideForTheirFieldsOverflow) {
  const std::vector<std::string> lines = testing::splitCrLfLines(writeLed(zeroSection(1000), {}));
  // One line of counts, then an empty line and 1000 points for each surface: 1 + 2 * 1001 = 2003.
  ASSERT_EQ(lines.size(), 2003u);
  EXPECT_EQ(lines[0], "     %1000.      %1000.");
}

}  // namespace
}  // namespace kestrel
