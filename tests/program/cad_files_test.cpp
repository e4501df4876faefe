// The CAD files as the real program writes them: the wing read by programs no one here wrote
// (Gmsh meshes the STEP solid in 3-D, admesh reads the STL), the JSON table's wing the text
// table's, the refusals of bad tables, the STEP file on standard output, and the refusal of a
// build without OpenCASCADE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/cad_formats.h"
#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

/// The tapered, twisted wing of three stations that docs/wing.md shows.
constexpr const char* kWing =
    "# span  chord  twist  x      z      section\n"
    "0       1.0    0      0      0      2412\n"
    "2.5     0.8    -1     0.1    0.05   2412\n"
    "5       0.6    -2     0.3    0.2    0012\n";

void skipWithoutOpenCascade() {
  if (!cadAvailable()) GTEST_SKIP() << "this build has no OpenCASCADE";
}

// Runs the whole chain for each loft: the program writes wing.step, a small script has Gmsh load
// it, and Gmsh meshes it in 3-D. The checks from the exit status onwards are ASSERTs where the
// next step needs the file just made, so a failed run is not reported again as a Gmsh failure.
TEST(CadProgram, GmshMeshesTheWingsStepSolidInThreeDimensions) {
  skipWithoutOpenCascade();
  if (!installed("command -v gmsh")) GTEST_SKIP() << "gmsh is missing (Debian package gmsh)";
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/wing.txt", kWing);
  // Both passes share one folder and the same file names, so the second loft's wing.step, mesh.geo
  // and wing.msh replace the first's.
  for (const char* loft : {"ruled", "smooth"}) {
    SCOPED_TRACE(loft);
    // No -o is given: the file takes the table's name with the format's extension, so wing.txt
    // gives wing.step, the name that mesh.geo merges below.
    const ProgramRun run = runCommand({"--wing", "wing.txt", "-f", "step", "--loft", loft}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "wing.step: wing of 3 stations, " + std::string(loft) +
                              " loft, step, 100 points per surface\n");
    // The factory line makes Gmsh use its OpenCASCADE kernel for the geometry. The merged name is
    // relative, which is why the script is written beside the STEP file.
    writeTextFile(folder + "/mesh.geo", "SetFactory(\"OpenCASCADE\");\nMerge \"wing.step\";\n");
    // The option -3 asks for a volume mesh, and -clmax 0.2 caps the element size at a fifth of the
    // root chord of 1.0.
    const ToolRun gmsh = runTool(folder, "gmsh -3 mesh.geo -clmax 0.2 -o wing.msh");
    ASSERT_EQ(gmsh.exitCode, 0) << gmsh.output;
    // Gmsh's output is searched as well as its exit status, so an error it merely prints also
    // fails the test.
    EXPECT_EQ(gmsh.output.find("Error"), std::string::npos) << gmsh.output;
    // One volume, meshed in tetrahedra.
    const std::string mesh = readFile(folder + "/wing.msh");
    EXPECT_NE(mesh.find("$Elements"), std::string::npos);
    EXPECT_NE(gmsh.output.find("Meshing 3D"), std::string::npos) << gmsh.output;
  }
}

TEST(CadProgram, AdmeshReadsTheStlAsOneClosedPart) {
  skipWithoutOpenCascade();
  if (!installed("command -v admesh")) GTEST_SKIP() << "admesh is missing (Debian package admesh)";
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/wing.txt", kWing);
  // With no --loft the wing is ruled, as the reports in the station test below show.
  const ProgramRun run = runCommand({"-q", "--wing", "wing.txt", "-f", "stl"}, folder);
  // Stops here on failure, since admesh needs the wing.stl this run writes.
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  expectAdmeshReadsAClosedSolid(folder, "wing.stl");
}

TEST(CadProgram, OneSectionGoesToItsDefaultNameOrToStandardOutputAlone) {
  skipWithoutOpenCascade();
  const std::string folder = makeScratchFolder();
  // The format is called iges but the default extension is igs. Two designations in one run give
  // two files, each named after its own section.
  const ProgramRun named = runCommand({"-f", "iges", "2412", "0012"}, folder);
  ASSERT_EQ(named.exitCode, 0) << named.errors;
  // The whole of standard error is compared, so one stray line from the library would fail the
  // test.
  EXPECT_EQ(named.errors,
            "naca2412.igs: NACA 2412, iges, 100 points per surface\n"
            "naca0012.igs: NACA 0012, iges, 100 points per surface\n");
  EXPECT_NE(readFile(folder + "/naca2412.igs").find("Open CASCADE IGES"), std::string::npos);
  // Nothing of OpenCASCADE's own reports comes before or after the file.
  const ProgramRun out = runCommand({"-q", "-f", "step", "-o", "-", "2412"}, folder);
  ASSERT_EQ(out.exitCode, 0) << out.errors;
  // The 14 characters are the STEP opening keyword with its semicolon and newline; text printed
  // ahead of the file would shift them.
  EXPECT_EQ(out.output.substr(0, 14), "ISO-10303-21;\n");
  // The 18 characters are the closing keyword with its semicolon and newline, so nothing may
  // follow it.
  EXPECT_EQ(out.output.substr(out.output.size() - 18), "END-ISO-10303-21;\n");
  EXPECT_EQ(out.errors, "");
  EXPECT_NE(out.output.find("B_SPLINE_CURVE_WITH_KNOTS"), std::string::npos);
  EXPECT_NE(out.output.find("PLANE"), std::string::npos);
}

TEST(CadProgram, EachStationsSectionIsMadeWithTheRunsStations) {
  skipWithoutOpenCascade();
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/wing.txt", kWing);
  // Five stations, hence the 5 points per surface that the second case expects.
  writeTextFile(folder + "/x.txt", "0\n0.1\n0.3\n0.6\n1\n");
  const struct {
    std::vector<std::string> options;
    const char* report;
  } cases[] = {
      {{"-n", "41", "-s", "equal"},
       "out.igs: wing of 3 stations, ruled loft, iges, 41 points per surface\n"},
      {{"--stations", "x.txt"},
       "out.igs: wing of 3 stations, ruled loft, iges, 5 points per surface\n"},
  };
  // Both cases write out.igs, the second over the first. Only the exit status and the report are
  // compared, so the point count is checked as the report states it.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    std::vector<std::string> arguments = {"--wing", "wing.txt", "-f", "iges", "-o", "out.igs"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProgramRun run = runCommand(arguments, folder);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, c.report);
  }
}

// Two exit statuses are kept apart: 2 for a table that cannot be read or accepted, 1 for a table
// that reads well but describes a wing that cannot be made.
TEST(CadProgram, BadTablesAreRefusedByLineAndLeaveNoFile) {
  skipWithoutOpenCascade();
  const struct {
    const char* table;
    std::string message;
  } cases[] = {
      {"# nothing yet\n", "--wing w.txt: the table holds no station; a wing needs two\n"},
      {"0 1 0 0 0 2412\n",
       "--wing w.txt: the table holds one station (line 1); a wing needs two or more\n"},
      {"0 1 0 0 0 2412\n5 1 0 0 0 2412\n3 1 0 0 0 2412\n",
       "--wing w.txt: line 3: the span position 3 is not beyond the 5 of line 2: stations go in "
       "increasing span order\n"},
      {"0 1 0 0 0 2412\n5 -1 0 0 0 2412\n", "--wing w.txt: line 2: the chord -1 is not above 0\n"},
      {"0 1 0 0 0 2412\n\n5 1 0 0 0 24x2\n", "--wing w.txt: line 3: '24x2' is not a designation; "},
      // A designation of the right form whose digits make no section.
      {"0 1 0 0 0 2412\n5 1 0 0 0 65-299\n",
       "--wing w.txt: line 2: 65-299: no table supports a thickness of 40 % or more\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string folder = makeScratchFolder();
    writeTextFile(folder + "/w.txt", c.table);
    const ProgramRun run = runCommand({"--wing", "w.txt", "-f", "step"}, folder);
    EXPECT_EQ(run.exitCode, 2);
    // Compares only the beginning, because more text may follow the message. The 9 is the length
    // of "kestrel: ": the chord message has 50 characters, so the first 59 of the output are
    // compared.
    EXPECT_EQ(run.errors.substr(0, 9 + c.message.size()), "kestrel: " + c.message) << run.errors;
    EXPECT_FALSE(fileExists(folder + "/w.step"));
  }
  // A section that makes no solid: the flat plate of no thickness.
  const std::string folder = makeScratchFolder();
  // 0000 is a well-formed designation, so the table is accepted and the refusal comes with status
  // 1, not 2.
  writeTextFile(folder + "/w.txt", "0 1 0 0 0 2412\n5 1 0 0 0 0000\n");
  const ProgramRun flat = runCommand({"--wing", "w.txt", "-f", "step"}, folder);
  EXPECT_EQ(flat.exitCode, 1);
  EXPECT_EQ(flat.errors,
            "kestrel: --wing w.txt: the wing cannot be made: line 2 (0000): its "
            "points enclose no area\n");
  EXPECT_FALSE(fileExists(folder + "/w.step"));
  // A folder named for the file is made, and removed again when the wing is refused.
  writeTextFile(folder + "/w.txt", kWing);
  // The slash at the end makes new/ a folder; the file inside it still takes the table's name,
  // giving new/w.stl.
  const ProgramRun intoFolder =
      runCommand({"-q", "--wing", "w.txt", "-f", "stl", "-o", "new/"}, folder);
  EXPECT_EQ(intoFolder.exitCode, 0) << intoFolder.errors;
  EXPECT_TRUE(fileExists(folder + "/new/w.stl"));
  // Replaces the good table with one of a single station, so this run is refused with a folder to
  // make.
  writeTextFile(folder + "/w.txt", "0 1 0 0 0 2412\n");
  EXPECT_EQ(runCommand({"--wing", "w.txt", "-f", "stl", "-o", "other/"}, folder).exitCode, 2);
  EXPECT_FALSE(fileExists(folder + "/other"));
  const ProgramRun missing = runCommand({"--wing", "none.txt", "-f", "step"}, folder);
  EXPECT_EQ(missing.exitCode, 2);
  // The 33 characters end at "No such", leaving the rest of the system's wording open.
  EXPECT_EQ(missing.errors.substr(0, 33), "kestrel: --wing none.txt: No such") << missing.errors;
}

/// The same wing in the JSON form, the root's twist and offsets left out.
constexpr const char* kWingJson = R"({"stations": [
  {"span": 0,   "chord": 1.0,                                       "section": "2412"},
  {"span": 2.5, "chord": 0.8, "twist": -1, "x": 0.1, "z": 0.05, "section": "2412"},
  {"span": 5,   "chord": 0.6, "twist": -2, "x": 0.3, "z": 0.2,  "section": "0012"}
]}
)";

// The text table's STL is written once and stays as the reference; each JSON run overwrites
// json.stl and must match it byte for byte. The root station's missing twist, x and z must
// therefore read as the 0 that the text table spells out.
TEST(CadProgram, AJsonTableMakesTheWingItsTextTableMakes) {
  skipWithoutOpenCascade();
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/text.txt", kWing);
  writeTextFile(folder + "/wing.json", kWingJson);
  // Told by its first character too, whatever its name.
  writeTextFile(folder + "/named.table", kWingJson);
  const ProgramRun text = runCommand({"-q", "--wing", "text.txt", "-f", "stl"}, folder);
  ASSERT_EQ(text.exitCode, 0) << text.errors;
  for (const char* table : {"wing.json", "named.table"}) {
    SCOPED_TRACE(table);
    // A fixed -o gives both tables the same report; their default names would differ.
    const ProgramRun json = runCommand({"--wing", table, "-f", "stl", "-o", "json.stl"}, folder);
    ASSERT_EQ(json.exitCode, 0) << json.errors;
    EXPECT_EQ(json.errors, "json.stl: wing of 3 stations, ruled loft, stl, 100 points per surface\n");
    EXPECT_EQ(readFile(folder + "/json.stl"), readFile(folder + "/text.stl"));
  }
  // The default name is the table's with the format's extension.
  const ProgramRun named = runCommand({"-q", "--wing", "wing.json", "-f", "step"}, folder);
  ASSERT_EQ(named.exitCode, 0) << named.errors;
  EXPECT_EQ(readFile(folder + "/wing.step").substr(0, 14), "ISO-10303-21;\n");
}

TEST(CadProgram, BadJsonTablesAreRefusedByStationAndLeaveNoFile) {
  skipWithoutOpenCascade();
  // The status is part of each case, since the 0000 section gives 1 and the other tables 2.
  const struct {
    const char* table;
    const char* message;
    int exitCode;
  } cases[] = {
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 5, "chord": 1, "twsit": 2, "section": "0012"}]})",
       "--wing w.json: station 2: \"twsit\" is not a field of a station: span, chord, twist, x, "
       "z, section\n",
       2},
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 5, "chord": 1, "section": "24x2"}]})",
       "--wing w.json: station 2: '24x2' is not a designation; ", 2},
      {R"({"stations": [{"span": 0, "chord": 1, "section": "2412"},
                        {"span": 5, "chord": 1, "section": "0000"}]})",
       "--wing w.json: the wing cannot be made: station 2 (0000): its points enclose no area\n", 1},
      {"{\"stations\": [\n", "--wing w.json: it is not JSON: parse error at line 2, column 1: ", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string folder = makeScratchFolder();
    writeTextFile(folder + "/w.json", c.table);
    const ProgramRun run = runCommand({"--wing", "w.json", "-f", "step"}, folder);
    EXPECT_EQ(run.exitCode, c.exitCode);
    // Built first so that its own length sets how much of the output is compared; what follows,
    // such as the parser's details, is left open.
    const std::string message = std::string("kestrel: ") + c.message;
    EXPECT_EQ(run.errors.substr(0, message.size()), message) << run.errors;
    EXPECT_FALSE(fileExists(folder + "/w.step"));
  }
}

TEST(CadProgram, ABuildWithoutOpenCascadeRefusesTheCadFormatsNamingThePackages) {
  if (cadAvailable())
    GTEST_SKIP() << "this build has OpenCASCADE (tests/structure checks one without)";
  const std::string folder = makeScratchFolder();
  // A good table, so the wing run cannot be refused for its contents.
  writeTextFile(folder + "/w.txt", kWing);
  // The first list names its type because the loop deduces the element type from it; the bare
  // inner braces have none of their own.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-f", "step", "2412"},
                                                    {"-f", "stl", "2412"},
                                                    {"--wing", "w.txt", "-f", "iges"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const ProgramRun run = runCommand(arguments, folder);
    EXPECT_EQ(run.exitCode, 2);
    // Only the package name is looked for, so the sentence around it may change.
    EXPECT_NE(run.errors.find("libocct-data-exchange-dev"), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace kestrel::testing
