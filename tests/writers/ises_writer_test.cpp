#include "writers/ises_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;
using writertest::writtenFile;

TEST(IsesWriter, DefaultsGiveTheDomainLineAndTheContourFromTheUpperTrailingEdge) {
  Workspace w = fivePointSection();
  ScriptedConsole console({"", "", ""});
  EXPECT_EQ(writtenFile(writeIses, w, console),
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
  EXPECT_EQ(console.transcript(),
            "\n\n"
            " Enter Length Of Computational Domain Upstream (~2)[2]? \n"
            " Enter Length Of Computational Domain Downstream (~2)[2]? \n"
            " Enter Approximate Mach Number For Analysis [0.2]? \n");
  EXPECT_EQ(console.clears(), 1);
}

TEST(IsesWriter, TypedValuesAndZeroMeaningTheDefault) {
  Workspace w = fivePointSection();
  // 0 means the default; M = 0.8 gives W = 6 / 0.6 = 10.
  ScriptedConsole console({"3.5", "0", "0.8"});
  const std::string text = writtenFile(writeIses, w, console);
  EXPECT_EQ(testing::splitCrLfLines(text).at(1), "  0.0  0.0  3.5  2.0 10.0");
}

TEST(IsesWriter, DomainWidthFollowsThePrandtlGlauertFactor) {
  struct Case {
    float mach;
    float width;
  } cases[] = {{0.2f, 6.1237244f}, {0.8f, 10.0f}, {-0.6f, 7.5f}, {0.0f, 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mach);
    EXPECT_FLOAT_EQ(isesDomainWidth(c.mach), c.width);
  }
}

TEST(IsesWriter, DomainValuesTooWideForTheirFieldOverflow) {
  // M = 0.999 gives W = 6 / sqrt(0.001999) = 134.2
  EXPECT_EQ(isesDomainLine(2.0f, -12.5f, isesDomainWidth(0.999f)),
            "  0.0  0.0  2.0 %-12.5 %134.2");
}

TEST(IsesWriter, MachNumbersOfOneOrMoreInMagnitudeAreAskedAgain) {
  Workspace w = fivePointSection();
  ScriptedConsole console({"", "", "1", "-1.5", "0.6"});
  const std::string text = writtenFile(writeIses, w, console);
  EXPECT_EQ(testing::splitCrLfLines(text).at(1), "  0.0  0.0  2.0  2.0  7.5");
  EXPECT_EQ(console.answersLeft(), 0u);
  const std::string refusal = " *** THE MACH NUMBER MUST LIE BETWEEN -1 AND 1 ***\n";
  EXPECT_NE(console.transcript().find("[0.2]? 1\n" + refusal + " Enter Approximate Mach"),
            std::string::npos);
  EXPECT_NE(console.transcript().find("[0.2]? -1.5\n" + refusal), std::string::npos);
}

}  // namespace
}  // namespace kestrel
