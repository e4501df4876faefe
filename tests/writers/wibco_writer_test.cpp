#include "writers/wibco_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;
using writertest::writtenFile;

TEST(WibcoWriter, FivePointSectionWithTheUpperStations) {
  Workspace w = fivePointSection();
  ScriptedConsole console;
  EXPECT_EQ(writtenFile(writeWibco, w, console),
            crLfText({"      5.",
                      " 0.000000  0.098765  0.400000  0.750000  1.000000 ",
                      " 0.000000  0.052123  0.061235  0.030001  0.001260 ",
                      " 0.000000  -.050000  -.040124  -.015000  -.001260 "}));
  // No Eppler question is asked and nothing is shown.
  EXPECT_EQ(console.transcript(), "");
}

TEST(WibcoWriter, SevenValuesToALine) {
  Workspace w;
  allocateWorkspace(w);
  w.pointCount = 51;
  for (std::size_t i = 1; i <= 51; ++i) w.upperX[i] = 1.0f;
  ScriptedConsole console;
  const std::vector<std::string> lines =
      testing::splitCrLfLines(writtenFile(writeWibco, w, console));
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

TEST(WibcoWriter, SevenPointsGiveFourLines) {
  Workspace w;
  allocateWorkspace(w);
  w.pointCount = 7;
  ScriptedConsole console;
  const std::vector<std::string> lines =
      testing::splitCrLfLines(writtenFile(writeWibco, w, console));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "      7.");
  EXPECT_EQ(lines[3].size(), 70u);
}

TEST(WibcoWriter, HundredPointsOverflowTheCount) {
  Workspace w;
  allocateWorkspace(w);
  w.pointCount = 100;
  ScriptedConsole console;
  EXPECT_EQ(testing::splitCrLfLines(writtenFile(writeWibco, w, console)).at(0), "     %100.");
}

}  // namespace
}  // namespace kestrel
