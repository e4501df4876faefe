/*
 * Reads coordinate fixtures with readFileSection, turns them into surfaces with
 * fileSectionSurfaces and compares the results. The fixture selig.dat is the reference: one test
 * pins its surfaces to literal values, and the tests of other layouts, units and frames compare
 * against it. Both readers return a problem text that is empty on success, so refusals are checked
 * by their wording. The text reader is run over the same fixtures and must agree with the file
 * reader, and each reader is also given input one byte above the size bound.
 */
#include "files/coordinate_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

// An empty name gives the fixture folder itself, which TextReadsAsTheFile uses to list it.
std::string fixture(const std::string& name) {
  return std::string(KESTREL_SOURCE_DIR) + "/tests/files/coordinate_files/" + name;
}

// ASSERT macros cannot be used in a function that returns a value, so a refusal is recorded with
// EXPECT and the section is returned anyway. surfacesOf then has to cope with an outline without
// points.
FileSection readFixture(const std::string& name) {
  FileSection section;
  const std::string problem = readFileSection(fixture(name), section);
  EXPECT_EQ(problem, "") << name;
  return section;
}

// With normalise false the surfaces stay in the file's own units and frame. The two other options
// are left empty.
Surfaces surfacesOf(const FileSection& section, bool normalise = false) {
  if (section.outline.size() == 0) return {};  // a fixture refused: its failure is reported
  RedistributionProgress quiet;
  return fileSectionSurfaces(section, {normalise, {}, {}}, quiet);
}

// A tolerance of zero, the default, asks for equal floats. The size assertions return from this
// helper only, so the calling test goes on after a failure here.
void expectSameSurfaces(const Surfaces& got, const Surfaces& want, float tolerance = 0.0f) {
  ASSERT_EQ(got.upperX.size(), want.upperX.size());
  ASSERT_EQ(got.lowerX.size(), want.lowerX.size());
  // The pairs hold pointers, so the four coordinate vectors are compared without being copied.
  for (auto [a, b] : {std::pair{&got.upperX, &want.upperX},
                      {&got.upperY, &want.upperY},
                      {&got.lowerX, &want.lowerX},
                      {&got.lowerY, &want.lowerY}}) {
    for (std::size_t i = 0; i < a->size(); ++i) {
      SCOPED_TRACE(i);
      if (tolerance == 0.0f) {
        EXPECT_EQ((*a)[i], (*b)[i]);
      } else {
        EXPECT_NEAR((*a)[i], (*b)[i], tolerance);
      }
    }
  }
}

// A Selig file runs from the trailing edge over one surface to the nose and back along the other,
// so the first half has to be reversed for both surfaces to start at the nose. The nose point
// belongs to both: an outline of 11 points gives 6 + 6.
TEST(CoordinateFile, TheSampleSeligFileGivesItsSurfacesFromTheNose) {
  const FileSection section = readFixture("selig.dat");
  EXPECT_EQ(section.name, "SAMPLE SECTION");
  EXPECT_EQ(section.layout, CoordinateLayout::Selig);
  const Surfaces s = surfacesOf(section);
  EXPECT_EQ(s.upperX, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(s.upperY, (std::vector<float>{0.0f, 0.046875f, 0.0625f, 0.0625f, 0.0375f, 0.00125f}));
  EXPECT_EQ(s.lowerX, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(s.lowerY,
            (std::vector<float>{0.0f, -0.03125f, -0.0375f, -0.03125f, -0.015625f, -0.00125f}));
}

// The layout is found by the reader, not passed to it, so each case states which one it must
// report. A file without a name line gives an empty name, while a first line of digits such as
// 4412 must be taken as the name and not as a coordinate. Surfaces are compared at zero tolerance,
// whatever order or separators the file uses.
TEST(CoordinateFile, EveryLayoutAsFoundGivesTheSameSurfaces) {
  const Surfaces sample = surfacesOf(readFixture("selig.dat"));
  struct Case {
    const char* file;
    const char* name;
    CoordinateLayout layout;
  } cases[] = {
      {"no_name.dat", "", CoordinateLayout::Selig},
      {"name_of_digits.dat", "4412", CoordinateLayout::Selig},
      {"blank_and_comment_lines.dat", "SAMPLE SECTION", CoordinateLayout::Selig},
      {"tabs_and_commas.dat", "SAMPLE SECTION", CoordinateLayout::Selig},
      {"bom_and_crlf.dat", "SAMPLE SECTION", CoordinateLayout::Selig},
      {"leading_edge_twice.dat", "SAMPLE SECTION", CoordinateLayout::Selig},
      {"lower_surface_first.dat", "SAMPLE SECTION", CoordinateLayout::Selig},
      {"program_csv.csv", "", CoordinateLayout::Csv},
      {"lednicer.dat", "SAMPLE SECTION", CoordinateLayout::Lednicer},
      {"lednicer_lower_first_from_the_trailing_edge.dat", "SAMPLE SECTION",
       CoordinateLayout::Lednicer},
      {"lednicer_without_counts.dat", "SAMPLE SECTION", CoordinateLayout::Lednicer},
      {"selig_parted_at_the_nose.dat", "SAMPLE SECTION", CoordinateLayout::Selig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const FileSection section = readFixture(c.file);
    EXPECT_EQ(section.name, c.name);
    EXPECT_EQ(section.layout, c.layout);
    expectSameSurfaces(surfacesOf(section), sample);
  }
}

TEST(CoordinateFile, OtherUnitsAndFramesNormaliseToTheSameUnitSection) {
  // The reference is normalised too, so both sides of the comparison have been through the same
  // step.
  const Surfaces sample = surfacesOf(readFixture("selig.dat"), true);
  // The percent file's four decimals are a millionth of the chord.
  for (const char* file : {"percent_of_chord.dat", "chord_250_turned.dat"}) {
    SCOPED_TRACE(file);
    const FileSection section = readFixture(file);
    // The tolerance is twice the file's last decimal: 0.0001 percent is 1e-6 of the chord.
    expectSameSurfaces(surfacesOf(section, true), sample, 2e-6f);
  }
  // Kept in its own frame, the turned section is where the file has it.
  const Surfaces turned = surfacesOf(readFixture("chord_250_turned.dat"));
  // Index 0 is the nose, since both surfaces start there, so these two lines check where the file
  // places it. The tolerance is in the file's units.
  EXPECT_NEAR(turned.upperX[0], 40.0f, 1e-3f);
  EXPECT_NEAR(turned.upperY[0], -12.0f, 1e-3f);
}

// The single trailing edge point has to end the upper and the lower surface alike, as it does in
// the closed fixture.
TEST(CoordinateFile, ATrailingEdgeGivenOnceClosesBothSurfaces) {
  expectSameSurfaces(surfacesOf(readFixture("trailing_edge_once.dat")),
                     surfacesOf(readFixture("closed.dat")));
}

// The whole message is compared, so a change of wording has to be made here as well. Faults of a
// particular line name it by its number in the file; too few points or a missing nose concern the
// whole outline and name none. In the case of the counts, 6 + 7 promises 13 points where the file
// holds 12.
TEST(CoordinateFile, RefusesEachFaultNamingTheLine) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"refused_too_few.dat", "the file holds 4 points; a section needs at least 5"},
      {"refused_not_a_number.dat", "line 5: 'O.25' is not a number"},
      {"refused_nan.dat", "line 4: 'nan' is not a finite number"},
      {"refused_infinite.dat", "line 4: '1e999' is not a finite number"},
      {"refused_counts_disagree.dat", "line 2: the counts give 6 + 7 points, the file holds 12"},
      {"refused_surfaces_cross.dat",
       "line 4: the upper surface passes below the lower one (at x 0.5)"},
      {"refused_repeated_point.dat", "line 5: repeats the point of line 4"},
      {"refused_doubles_back.dat",
       "line 4: the outline doubles back on the upper surface (x goes from 0.5 to 0.25)"},
      {"refused_one_number.dat", "line 7: one number where a point's x and y are expected"},
      {"refused_z_not_zero.csv", "line 5: z is 0.5: a section lies in the plane z = 0"},
      {"refused_no_nose.dat",
       "the points do not go round a nose: a section runs from the trailing edge over one "
       "surface to the nose and back under the other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FileSection section;
    EXPECT_EQ(readFileSection(fixture(c.file), section), c.message);
  }
}

TEST(CoordinateFile, RefusesAFileAboveTheBoundWithoutReadingItWhole) {
  const std::string folder = testing::makeScratchFolder();
  const std::string name = folder + "/huge.dat";
  // The temporary stream is flushed and closed at the end of this statement, so the resize below
  // works on a finished file.
  std::ofstream(name) << "HUGE\n";
  // A sparse file: it costs no disk, and the reading stops at the bound.
  std::filesystem::resize_file(name, kLargestCoordinateFileBytes + 1);
  FileSection section;
  EXPECT_EQ(readFileSection(name, section),
            "it is larger than 128 MiB, more than the largest section's points take");
  std::filesystem::remove_all(folder);
}

// The page hands over the file's text, which must read as the file does: the same section, or
// the same refusal naming the same line (each fixture, the refused ones too).
TEST(CoordinateFile, TextReadsAsTheFile) {
  // The folder is listed rather than named file by file, so a fixture added later is covered
  // without a change here.
  for (const auto& entry : std::filesystem::directory_iterator(fixture(""))) {
    SCOPED_TRACE(entry.path().filename().string());
    // Binary mode hands over the bytes as they stand, with carriage returns and a byte order mark
    // included.
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FileSection fromFile, fromText;
    const std::string problem = readFileSection(entry.path().string(), fromFile);
    ASSERT_EQ(readFileSectionText(text, fromText), problem);
    // A refused fixture has no section to compare; the equal problem texts are the whole check for
    // it.
    if (!problem.empty()) continue;
    EXPECT_EQ(fromText.name, fromFile.name);
    EXPECT_EQ(fromText.leadingEdge, fromFile.leadingEdge);
    expectSameSurfaces(surfacesOf(fromText), surfacesOf(fromFile));
  }
}

TEST(CoordinateFile, RefusesATextAboveTheBound) {
  // The text is nothing but line ends, yet the reason must be its size and not its lack of points.
  FileSection section;
  EXPECT_EQ(readFileSectionText(std::string(kLargestCoordinateFileBytes + 1, '\n'), section),
            tooLargeReason());
  // A refusal leaves the section without points, the state surfacesOf tests for.
  EXPECT_EQ(section.outline.size(), 0u);
}

}  // namespace
}  // namespace kestrel
