#include "writers/vsaero_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;
using writertest::writtenFile;

TEST(VsaeroWriter, FivePointSectionLowerSurfaceFirst) {
  Workspace w = fivePointSection();
  ScriptedConsole console;
  EXPECT_EQ(
      writtenFile(writeVsaero, w, console),
      crLfText({"    0.0000    0.0000    0.0000    1.0000    0.0000    0.0000    2    0    0    0",
                " 1.0000000 -.0012600",
                " 0.7500000 -.0150001",
                " 0.4000000 -.0401236",
                " 0.1012346 -.0500000",
                " 0.0000000 0.0000000",
                " 0.0987654 0.0521234",
                " 0.4000000 0.0612347",
                " 0.7500000 0.0300012",
                " 1.0000000 0.0012600",
                "                                  3    0    0"}));
  // One empty line on the console between the surfaces.
  EXPECT_EQ(console.transcript(), "\n");
}

TEST(VsaeroWriter, FixedCardsHaveTheirWidths) {
  Workspace w = fivePointSection();
  ScriptedConsole console;
  const std::vector<std::string> lines =
      testing::splitCrLfLines(writtenFile(writeVsaero, w, console));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.front().size(), 80u);
  EXPECT_EQ(lines.back().size(), 45u);
}

}  // namespace
}  // namespace kestrel
