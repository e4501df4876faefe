#include "catalogue/formats.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/defaults.h"
#include "engine/engine.h"

namespace kestrel {
namespace {

/// The file of a 3-point NACA 2412 in the format, with these options.
std::string fileOf(const FormatRow& format, const FormatOptions& options = {}) {
  SectionRequest request;
  request.digits.digitM = 2;
  request.digits.digitP = 4;
  request.digits.digitsTC = 12;
  request.stations.count = 3;
  request.frame = Frame::Chord;
  request.format = &format;
  request.options = options;
  const EngineResult result = runEngine(request);
  EXPECT_FALSE(result.refusal) << result.refusal->message;
  return result.fileText;
}

// Each row is the format its name says: the number and extension it is known by, and a file
// that begins the way that format's files begin.
TEST(FormatRows, EachRowWritesTheFormatItsNameSays) {
  const struct {
    const char* name;
    float number;  // 0: none
    const char* extension;
    const char* fileStart;
  } cases[] = {
      {"led", 1, "led", " NACA 4-DIGIT AIRFOIL M = 2.0, P = 4.0, T/C = 12.0\r\n"},
      {"ises", 2, "ises.dat", "NACA  2412 AIRFOIL\r\n  0.0  0.0  2.0  2.0  6.1\r\n"},
      {"eppler", 3, "epp", "FXPR\r\nNACA  2412 AIRFOIL\r\n"},
      {"wibco", 4, "wib", "      3.\r\n"},
      {"loftsman", 5, "sd", "  5 1.000000 0.002515 0.120000"},
      {"vsaero", 6, "vsa", "    0.0000    0.0000    0.0000    1.0000"},
      {"scr", 7, "scr", "LIMITS OFF\r\nPOINT 0,0\r\n"},
      {"selig", 0, "dat", "NACA 2412\n 1.0000000  0.0012573\n"},
      {"geo", 0, "geo", "// NACA 2412: the outline for Gmsh (gmsh -2)\n"},
      {"af", 0, "af", "DEMO GEOM AIRFOIL FILE\nNACA 2412\n0\tSym Flag"},
      {"dxf", 0, "dxf", "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n"},
      {"csv", 0, "csv", "x,y,z\n1.0000000,0.0012573,0\n"},
      {"lednicer", 0, "lednicer.dat", "NACA 2412\n3. 3.\n\n 0.0000000  0.0000000\n"},
      {"json", 0, "json", "{\n  \"designation\": \"NACA 2412\",\n  \"family\": \"NACA 4-digit\""},
      // One file of every section, made apart from the texts.
      {"hdf5", 0, "h5", ""},
  };
  ASSERT_EQ(formatRows().size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FormatRow* row = formatByName(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->value, c.number);
    EXPECT_STREQ(row->extension, c.extension);
    const std::string file = fileOf(*row);
    EXPECT_EQ(file.substr(0, std::string(c.fileStart).size()), c.fileStart);
    if (c.number != 0.0f) {
      EXPECT_EQ(formatByName(std::to_string(static_cast<int>(c.number))), row);
    }
  }
  EXPECT_EQ(&defaultFormat(), formatByName("selig"));
  // A count field of two digits bounds the default count; the others keep it.
  for (const FormatRow& row : formatRows()) {
    SCOPED_TRACE(row.name);
    const bool twoDigits = row.name == std::string("eppler") || row.name == std::string("wibco");
    EXPECT_EQ(defaultPointCount(row), twoDigits ? 99u : kDefaultPointCount);
  }
  EXPECT_EQ(lastFormatNumber(), 7);
}

// A format takes an option when, and only when, the option changes its file.
TEST(FormatRows, TheOptionsColumnsSayWhichOptionsChangeTheFile) {
  FormatOptions domain;
  domain.ises = {3.0f, 4.0f, 0.5f};
  FormatOptions cases;
  cases.epplerCases = "MACH 0.3\r\nENDE\r\n";
  FormatOptions mesh;
  mesh.mesh = {0.01f, 10.0f, true};
  FormatOptions dxfSpline;
  dxfSpline.dxfSpline = true;
  FormatOptions scriptSpline;
  scriptSpline.scriptSpline = true;
  FormatOptions units;
  units.units = "mm";
  FormatOptions points;
  points.withPoints = true;
  FormatOptions settings;
  settings.settings = {{"frame", std::string("naca")}};
  for (const FormatRow& row : formatRows()) {
    SCOPED_TRACE(row.name);
    // A dataset's file is made from the sections, not from a text (the readers' tests).
    if (row.holdsManySections) continue;
    const std::string standard = fileOf(row);
    EXPECT_EQ(fileOf(row, domain) != standard, row.takesIsesDomain);
    EXPECT_EQ(fileOf(row, cases) != standard, row.takesEpplerCases);
    EXPECT_EQ(fileOf(row, mesh) != standard, row.takesMesh);
    EXPECT_EQ(fileOf(row, dxfSpline) != standard, row.takesDxfSpline);
    EXPECT_EQ(fileOf(row, scriptSpline) != standard, row.takesScriptSpline);
    EXPECT_EQ(fileOf(row, units) != standard, row.takesUnits);
    EXPECT_EQ(fileOf(row, points) != standard, row.takesPoints);
    EXPECT_EQ(fileOf(row, settings) != standard, row.takesSettings);
  }
}

// Only the script takes a rule for its name: SCR or scr at the end, as the dialogue has it.
TEST(FormatRows, OnlyAScriptsNameMustEndInScr) {
  const struct {
    const char* name;
    bool script;
  } cases[] = {{"wing.scr", true}, {"WING.SCR", true}, {"wingscr", true}, {"scr", true},
               {"w.Scr", false},   {"wing.sc", false}, {"wing.scr.txt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const FormatRow& row : formatRows()) {
      const bool isScript = std::string(row.name) == "scr";
      EXPECT_EQ(acceptsFileName(row, c.name), !isScript || c.script) << row.name;
    }
  }
  ASSERT_NE(formatByName("scr")->fileNameRule, nullptr);
  EXPECT_NE(std::string(formatByName("scr")->fileNameRule->requirement).find("SCR or scr"),
            std::string::npos);
}

TEST(FormatRows, NamesAndNumbers) {
  const struct {
    const char* name;
    float format;  // 0: no format
  } cases[] = {
      {"led", 1}, {"1", 1}, {"ises", 2}, {"2", 2}, {"eppler", 3}, {"wibco", 4},
      {"loftsman", 5}, {"5", 5}, {"vsaero", 6}, {"scr", 7}, {"7", 7},
      {"0", 0}, {"8", 0}, {"LED", 0}, {"", 0}, {"12", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FormatRow* row = formatByName(c.name);
    EXPECT_EQ(row == nullptr ? 0.0f : row->value, c.format);
  }
}

}  // namespace
}  // namespace kestrel
