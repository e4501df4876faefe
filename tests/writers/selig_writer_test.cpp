// The Selig file of a small hand-made section, compared with the whole text.
#include "writers/selig_writer.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

FinishedSection threePointSection(const std::string& designation) {
  FinishedSection section;
  section.designation = designation;
  section.surfaces.upperX = {0.0f, 0.5f, 1.0f};
  section.surfaces.upperY = {0.0f, 0.0625f, 0.00126f};
  section.surfaces.lowerX = {0.0f, 0.5f, 1.0f};
  section.surfaces.lowerY = {0.0f, -0.05f, -0.00126f};
  return section;
}

TEST(SeligWriter, TrailingEdgeOverTheUpperSurfaceAndBackWithTheNoseOnce) {
  EXPECT_EQ(writeSelig(threePointSection(" 2412"), FormatOptions{}),
            "NACA 2412\n"
            " 1.0000000  0.0012600\n"
            " 0.5000000  0.0625000\n"
            " 0.0000000  0.0000000\n"
            " 0.5000000 -0.0500000\n"
            " 1.0000000 -0.0012600\n");
}

TEST(SeligWriter, TwoLeadingEdgePointsOfTheirOwnAreBothWritten) {
  // Without the redistribution each surface starts at a point of its own near the nose.
  FinishedSection section = threePointSection(" 2412");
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

TEST(SeligWriter, NameLineFromTheDesignationText) {
  const struct {
    const char* designation;
    const char* name;
  } cases[] = {
      {" 2412", "NACA 2412"},       {"65-212", "NACA 65-212"},    {" 12- 63", "NACA 12-63"},
      {"64A210", "NACA 64A210"},    {"BICONVEX", "BICONVEX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    const std::string text = writeSelig(threePointSection(c.designation), FormatOptions{});
    EXPECT_EQ(text.substr(0, text.find('\n')), c.name);
  }
}

TEST(SeligWriter, TheSectionsNameWhereItHasOne) {
  FinishedSection section = threePointSection(" 12");
  section.name = "NACA 0012";
  const std::string text = writeSelig(section, FormatOptions{});
  EXPECT_EQ(text.substr(0, text.find('\n')), "NACA 0012");
}

TEST(SeligWriter, PointsLeftOfTheNoseKeepTheirSign) {
  FinishedSection section = threePointSection(" 2412");
  section.surfaces.upperX[0] = -0.0000125f;
  const std::string text = writeSelig(section, FormatOptions{});
  EXPECT_NE(text.find("\n-0.0000125  0.0000000\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace kestrel
