/*
 * Checks the text of an ISES file: the section name, a domain line, then the outline, with CR LF
 * line ends. One test compares a whole file for the shared five-point section; the others pick out
 * the domain line or call the helpers for its width and Mach range directly. The expected widths
 * follow W = 6 / sqrt(1 - M^2), and the Mach numbers accepted are those for which that root is
 * real and not zero.
 */
#include "writers/ises_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;

TEST(IsesWriter, DefaultsGiveTheDomainLineAndTheContourFromTheUpperTrailingEdge) {
  EXPECT_EQ(writeIses(fivePointSection(), {}),
            crLfText({"NACA  2412 AIRFOIL",
                      "  0.0  0.0  2.0  2.0  6.1",
                      " 1.0000000 0.0012600",
                      " 0.7500000 0.0300012",
                      " 0.4000000 0.0612347",
                      " 0.0987654 0.0521234",
                      " 0.0000000 0.0000000",
                      " 0.1012346 -.0500000",
                      " 0.4000000 -.0401236",
                      " 0.7500000 -.0150001",
                      " 1.0000000 -.0012600"}));
}

TEST(IsesWriter, TheDomainLineTakesTheOptions) {
  struct Case {
    IsesDomain domain;
    const char* line;
  } cases[] = {
      // M = 0.8 gives W = 6 / 0.6 = 10.
      {{3.5f, 2.0f, 0.8f}, "  0.0  0.0  3.5  2.0 10.0"},
      {{2.0f, 2.0f, 0.6f}, "  0.0  0.0  2.0  2.0  7.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    FormatOptions options;
    options.ises = c.domain;
    // Index 0 holds the section name, so at(1) is the domain line; at() throws if the writer gave
    // fewer lines.
    EXPECT_EQ(testing::splitCrLfLines(writeIses(fivePointSection(), options)).at(1), c.line);
  }
}

TEST(IsesWriter, DomainWidthFollowsThePrandtlGlauertFactor) {
  struct Case {
    float mach;
    // Only the square of M counts, so -0.6 gives 6 / 0.8 = 7.5 just as 0.6 does.
    float width;
  } cases[] = {{0.2f, 6.1237244f}, {0.8f, 10.0f}, {-0.6f, 7.5f}, {0.0f, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mach);
    EXPECT_FLOAT_EQ(isesDomainWidth(c.mach), c.width);
  }
}

TEST(IsesWriter, UsableMachNumbersLieStrictlyBetweenMinusOneAndOne) {
  struct Case {
    float mach;
    bool usable;
  } cases[] = {{0.0f, true}, {0.999f, true}, {-0.999f, true}, {1.0f, false}, {-1.0f, false},
               {-1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mach);
    EXPECT_EQ(isUsableIsesMach(c.mach), c.usable);
  }
}

// The fields hold two positions before the point. -12.5 needs three with its sign, as does 134.2,
// so both are written in full after a percent sign and the line grows longer.
TEST(IsesWriter, DomainValuesTooWideForTheirFieldOverflow) {
  // M = 0.999 gives W = 6 / sqrt(0.001999) = 134.2
  EXPECT_EQ(isesDomainLine(2.0f, -12.5f, isesDomainWidth(0.999f)),
            "  0.0  0.0  2.0 %-12.5 %134.2");
}

}  // namespace
}  // namespace kestrel
