// The Selig file of a small hand-made section, compared with the whole text.
#include "writers/selig_writer.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// The two surfaces share the nose at (0, 0) but differ in height at mid-chord, 0.0625 against
// -0.05, so exchanging them would change the text.
FinishedSection threePointSection(const std::string& name) {
  FinishedSection section;
  section.name = name;
  section.surfaces.upperX = {0.0f, 0.5f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.0625f, 0.00126f};
  section.surfaces.lowerX = {0.0f, 0.5f, 1.0f};
  section.surfaces.lowerY = {0.0f, -0.05f, -0.00126f};
  return section;
}

// Three points a surface make 3 + 3 - 1 = 5 lines after the name, because the common nose is
// written once. Lines end in a bare line feed here, not in CR LF.
TEST(SeligWriter, TrailingEdgeOverTheUpperSurfaceAndBackWithTheNoseOnce) {
  EXPECT_EQ(writeSelig(threePointSection("NACA 2412"), FormatOptions{}),
            "NACA 2412\n"
            " 1.0000000  0.0012600\n"
            " 0.5000000  0.0625000\n"
            " 0.0000000  0.0000000\n"
            " 0.5000000 -0.0500000\n"
            " 1.0000000 -0.0012600\n");
}

TEST(SeligWriter, TwoLeadingEdgePointsOfTheirOwnAreBothWritten) {
  // Without the redistribution each surface starts at a point of its own near the nose.
  FinishedSection section = threePointSection("NACA 2412");
  // The first points now differ in both x and y, so neither repeats the other and all six are
  // written.
  section.surfaces.upperX[0] = 0.0000125f;
  section.surfaces.upperY[0] = 0.0012f;
  section.surfaces.lowerX[0] = 0.0000375f;
  section.surfaces.lowerY[0] = -0.0011f;
  EXPECT_EQ(writeSelig(section, FormatOptions{}),
            "NACA 2412\n"
            " 1.0000000  0.0012600\n"
            " 0.5000000  0.0625000\n"
            " 0.0000125  0.0012000\n"
            " 0.0000375 -0.0011000\n"
            " 0.5000000 -0.0500000\n"
            " 1.0000000 -0.0012600\n");
}

TEST(SeligWriter, PointsLeftOfTheNoseKeepTheirSign) {
  FinishedSection section = threePointSection("NACA 2412");
  section.surfaces.upperX[0] = -0.0000125f;
  const std::string text = writeSelig(section, FormatOptions{});
  // The sign takes the place of the leading blank and the 0 before the point stays, so the column
  // keeps its width. The line feed in front ties the match to the x column.
  EXPECT_NE(text.find("\n-0.0000125  0.0000000\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace kestrel
