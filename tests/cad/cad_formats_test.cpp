// The CAD formats by name, and what a build without OpenCASCADE says instead of writing them.
#include "cad/cad_formats.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "cad/cad_shapes.h"

namespace kestrel {
namespace {

// A name matches only in its exact lower-case spelling: "STEP" and "stp" both give null, so a
// caller must check the pointer before using it. The first check is an ASSERT because the next
// line dereferences the same lookup.
TEST(CadFormats, NamesAndExtensions) {
  ASSERT_NE(cadFormatByName("step"), nullptr);
  EXPECT_EQ(cadFormatByName("step")->format, CadFormat::Step);
  EXPECT_STREQ(cadFormatByName("iges")->extension, "igs");
  EXPECT_FALSE(cadFormatByName("stl")->holdsSection);
  EXPECT_EQ(cadFormatByName("STEP"), nullptr);
  EXPECT_EQ(cadFormatByName("stp"), nullptr);
}

TEST(CadFormats, TheMessageWithoutOpenCascadeNamesEveryDebianPackage) {
  const std::string message = cadUnavailableMessage();
  for (const char* package : {"libocct-foundation-dev", "libocct-modeling-data-dev",
                              "libocct-modeling-algorithms-dev", "libocct-data-exchange-dev"}) {
    // The package is streamed into the failure, since the loop would otherwise not show which name
    // is absent.
    EXPECT_NE(message.find(package), std::string::npos) << package;
  }
}

TEST(CadFormats, ThisBuildWritesThemExactlyWhenItHasOpenCascade) {
  EXPECT_EQ(cadAvailable(), static_cast<bool>(KESTREL_WITH_OCCT));
  if (cadAvailable()) GTEST_SKIP() << "this build has OpenCASCADE: tests/cad/occt/ tests it";
  // Without it every writer refuses with the message and makes no file.
  Surfaces square;
  // The two surfaces form a wedge from the point (0, 0) to a trailing edge 0.2 high, so it
  // encloses an area of 0.1 and is no degenerate section.
  square.upperX = square.lowerX = {0.0f, 1.0f};
  square.upperY = {0.0f, 0.1f};
  square.lowerY = {0.0f, -0.1f};
  const std::string path = ::testing::TempDir() + "kestrel-no-occt.step";
  // A file left by an earlier run would make the closing fopen check fail.
  std::remove(path.c_str());
  EXPECT_EQ(writeSectionCad(square, CadFormat::Step, {}, path), cadUnavailableMessage());
  EXPECT_EQ(writeWingCad({{square, 0.0f, 1.0f, "root"}, {square, 1.0f, 1.0f, "tip"}},
                         CadFormat::Stl, {}, path),
            cadUnavailableMessage());
  EXPECT_EQ(std::fopen(path.c_str(), "r"), nullptr);
}

}  // namespace
}  // namespace kestrel
