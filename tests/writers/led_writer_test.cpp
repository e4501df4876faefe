#include "writers/led_writer.h"

#include <gtest/gtest.h>

#include "console/scripted_console.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

/// Writes the LED file of a workspace and returns its text.
std::string ledText(Workspace& w) {
  const std::string path = testing::makeScratchFolder() + "/section.led";
  OutputFile file;
  std::string reason;
  EXPECT_TRUE(file.open(path, reason));
  ScriptedConsole console;
  writeLed(w, console, file);
  EXPECT_TRUE(file.commit(reason));
  return testing::readFile(path);
}

Workspace threePointSection(float family) {
  Workspace w;
  allocateWorkspace(w);
  w.sectionFamily = family;
  w.digitM = 0;
  w.digitP = 0;
  w.digitsTC = 12;
  w.pointCount = 3;
  const float x[] = {0.0f, 0.5f, 1.0f};
  const float upper[] = {0.0f, 0.0529403f, 0.00126f};
  for (std::size_t i = 1; i <= 3; ++i) {
    w.upperX[i] = w.lowerX[i] = x[i - 1];
    w.upperY[i] = upper[i - 1];
    w.lowerY[i] = -upper[i - 1];
  }
  return w;
}

TEST(LedWriter, HeaderCountsAndBothSurfaces) {
  Workspace w = threePointSection(1);
  EXPECT_EQ(ledText(w),
            " NACA 4-DIGIT AIRFOIL M = 0.0, P = 0.0, T/C = 12.0\r\n"
            "       3.        3.\r\n"
            "\r\n"
            " 0.0000000 0.0000000\r\n"
            " 0.5000000 0.0529403\r\n"
            " 1.0000000 0.0012600\r\n"
            "\r\n"
            " 0.0000000 0.0000000\r\n"
            " 0.5000000 -.0529403\r\n"
            " 1.0000000 -.0012600\r\n");
}

TEST(LedWriter, FamiliesWithoutAHeaderStartWithTheCounts) {
  for (float family : {8.0f, 1.5f, 6.5f}) {
    SCOPED_TRACE(family);
    Workspace w = threePointSection(family);
    EXPECT_EQ(ledText(w).substr(0, 21), "       3.        3.\r\n");
  }
}

TEST(LedWriter, CountsTooWideForTheirFieldsOverflow) {
  Workspace w;
  w.limits.airfoilPointLimit = 1000;
  allocateWorkspace(w);
  w.sectionFamily = 8;
  w.pointCount = 1000;
  const std::vector<std::string> lines = testing::splitCrLfLines(ledText(w));
  ASSERT_EQ(lines.size(), 2003u);
  EXPECT_EQ(lines[0], "     %1000.      %1000.");
}

}  // namespace
}  // namespace kestrel
