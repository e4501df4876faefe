// XFOIL, the panel-method program many users feed our ISES files to, loads the 2412 section
// this program writes; its own geometry report must show the section we meant.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <sys/wait.h>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

constexpr int kPointsPerSurface = 160;

/// What XFOIL reports about a coordinate file it has loaded.
struct XfoilGeometryReport {
  std::string fileKind;  // e.g. "MSES airfoil file.  Name:  NACA  2412 AIRFOIL"
  int inputPoints = 0;
  std::string ordering;  // "Counterclockwise ordering" or "Clockwise ordering"
  double maxThickness = 0, maxThicknessAt = 0;
  double maxCamber = 0, maxCamberAt = 0;
  double chord = 0;
};

bool xfoilInstalled() { return std::system("command -v xfoil > /dev/null 2>&1") == 0; }

/// The first capture of `pattern` in `text`, or nullopt.
std::optional<std::string> firstMatch(const std::string& text, const std::string& pattern,
                                      std::size_t group = 1) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(pattern))) return std::nullopt;
  return match[group].str();
}

/// Reads XFOIL's report lines such as " Max thickness =     0.120060  at x =   0.303";
/// nullopt when one of them is missing.
std::optional<XfoilGeometryReport> parseGeometryReport(const std::string& output) {
  const std::string number = R"(([-+0-9.Ee]+))";
  const auto kind = firstMatch(output, R"(( *\w+ airfoil file\.[^\r\n]*))");
  const auto points = firstMatch(output, R"(Number of input coordinate points:\s*(\d+))");
  const auto ordering = firstMatch(output, R"(((Counterclockwise|Clockwise) ordering))");
  const std::string thicknessLine = R"(Max thickness\s*=\s*)" + number + R"(\s+at x\s*=\s*)" + number;
  const std::string camberLine = R"(Max camber\s*=\s*)" + number + R"(\s+at x\s*=\s*)" + number;
  const auto thickness = firstMatch(output, thicknessLine, 1);
  const auto thicknessAt = firstMatch(output, thicknessLine, 2);
  const auto camber = firstMatch(output, camberLine, 1);
  const auto camberAt = firstMatch(output, camberLine, 2);
  const auto chord = firstMatch(output, R"(Chord\s*=\s*)" + number);
  if (!kind || !points || !ordering || !thickness || !thicknessAt || !camber || !camberAt ||
      !chord) {
    return std::nullopt;
  }
  XfoilGeometryReport report;
  report.fileKind = *kind;
  report.inputPoints = std::stoi(*points);
  report.ordering = *ordering;
  report.maxThickness = std::stod(*thickness);
  report.maxThicknessAt = std::stod(*thicknessAt);
  report.maxCamber = std::stod(*camber);
  report.maxCamberAt = std::stod(*camberAt);
  report.chord = std::stod(*chord);
  return report;
}

struct XfoilRun {
  int exitCode = -1;
  std::string output;
};

/// Runs XFOIL in `folder` with plotting off: it loads `fileName` and quits. Bounded by
/// `timeout`, since XFOIL asks again for a file it cannot read and could wait for ever.
XfoilRun loadInXfoil(const std::string& folder, const std::string& fileName) {
  {
    std::ofstream commands(folder + "/.xfoil-commands");
    commands << "PLOP\nG F\n\nLOAD " << fileName << "\nQUIT\n";
  }
  const std::string command = "cd '" + folder +
                              "' && timeout 60 xfoil < .xfoil-commands > .xfoil-output 2>&1";
  const int status = std::system(command.c_str());
  XfoilRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = readFile(folder + "/.xfoil-output");
  return run;
}

class XfoilClient : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xfoilInstalled()) {
      GTEST_SKIP() << "xfoil is not installed (Debian package xfoil), so no real client to "
                      "load the ISES file";
    }
    folder_ = makeScratchFolder();
    ASSERT_FALSE(folder_.empty());
  }

  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;
};

TEST_F(XfoilClient, LoadsThe2412IsesFileWithItsThicknessAndCamber) {
  // Every default (4-digit family, full-cosine stations, redistribution), 160 points, 2412,
  // no preview, ISES format with the default domain and Mach number.
  const ProgramRun ours =
      runProgram({"", "", "", std::to_string(kPointsPerSurface), "2", "4", "12", "", "n",
                  "wing.ises", "2", "", "", ""},
                 folder_);
  ASSERT_EQ(ours.exitCode, 0) << ours.errors;
  ASSERT_TRUE(fileExists(folder_ + "/wing.ises"));

  const XfoilRun xfoil = loadInXfoil(folder_, "wing.ises");
  ASSERT_EQ(xfoil.exitCode, 0) << "xfoil failed or timed out:\n" << xfoil.output;
  const std::optional<XfoilGeometryReport> report = parseGeometryReport(xfoil.output);
  ASSERT_TRUE(report.has_value()) << "no geometry report in:\n" << xfoil.output;

  // The domain line makes it an ISES (MSES) file, whose first line is the name.
  EXPECT_NE(report->fileKind.find("MSES airfoil file."), std::string::npos) << report->fileKind;
  EXPECT_NE(report->fileKind.find("NACA  2412 AIRFOIL"), std::string::npos) << report->fileKind;
  // Upper trailing edge over the nose to the lower trailing edge, the nose point written once.
  EXPECT_EQ(report->inputPoints, 2 * kPointsPerSurface - 1);
  EXPECT_EQ(report->ordering, "Counterclockwise ordering");
  EXPECT_NEAR(report->chord, 1.0, 1e-4);

  // NACA Report 824: the 4-digit thickness is greatest at 30 % chord, the 2412 mean line
  // rises 2 % at 40 % chord.
  EXPECT_NEAR(report->maxThickness, 0.12, 1e-3);
  EXPECT_NEAR(report->maxThicknessAt, 0.30, 0.02);
  // The camber comes out a little low, for two reasons of geometry. The program turns the
  // outline about the trailing edge until its foremost point lies on y = 0 ("Angle = -0.08
  // Deg" in the transcript); with the thickness laid off perpendicular to the mean line that
  // point stands about 0.0016 above the mean line's nose, so the turn lowers the mean line by
  // about 0.0009 at 40 % chord. XFOIL measures from its own chord, which ends at the outline
  // point farthest from the trailing edge (about 0.0005 below y = 0 here) and gives back about
  // 0.0003. It reports 0.01946 at x = 0.407; the tolerance allows for both effects.
  EXPECT_NEAR(report->maxCamber, 0.02, 1e-3);
  EXPECT_NEAR(report->maxCamberAt, 0.40, 0.02);
}

TEST_F(XfoilClient, LoadsThe2412SeligFileWithItsThicknessAndCamber) {
  // The same section from the command line, in the format of the public collections.
  const ProgramRun ours = runCommand(
      {"-f", "selig", "-n", std::to_string(kPointsPerSurface), "-o", "wing.dat", "2412"}, folder_);
  ASSERT_EQ(ours.exitCode, 0) << ours.errors;

  const XfoilRun xfoil = loadInXfoil(folder_, "wing.dat");
  ASSERT_EQ(xfoil.exitCode, 0) << "xfoil failed or timed out:\n" << xfoil.output;
  const std::optional<XfoilGeometryReport> report = parseGeometryReport(xfoil.output);
  ASSERT_TRUE(report.has_value()) << "no geometry report in:\n" << xfoil.output;

  // A name line and nothing else before the points: XFOIL's labeled (Selig) file.
  EXPECT_NE(report->fileKind.find("Labeled airfoil file."), std::string::npos) << report->fileKind;
  EXPECT_NE(report->fileKind.find("NACA 2412"), std::string::npos) << report->fileKind;
  EXPECT_EQ(report->inputPoints, 2 * kPointsPerSurface - 1);
  EXPECT_EQ(report->ordering, "Counterclockwise ordering");
  EXPECT_NEAR(report->chord, 1.0, 1e-4);
  // The same section as the ISES file above, and so the same figures of NACA Report 824.
  EXPECT_NEAR(report->maxThickness, 0.12, 1e-3);
  EXPECT_NEAR(report->maxThicknessAt, 0.30, 0.02);
  EXPECT_NEAR(report->maxCamber, 0.02, 1e-3);
  EXPECT_NEAR(report->maxCamberAt, 0.40, 0.02);
}

bool xvfbInstalled() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

/// XFOIL's inviscid moment coefficient about the quarter chord at alpha 0 for the coordinate
/// file `fileName` in `folder`, read from the polar it saves; nullopt when there is none.
/// Debian's XFOIL stops on a floating-point trap when its graphics are off, so it runs with
/// them on, in a virtual display.
std::optional<double> inviscidMomentAtZeroAlpha(const std::string& folder,
                                                const std::string& fileName) {
  // A polar file that exists already would make XFOIL ask whether to take its settings.
  std::error_code ignored;
  std::filesystem::remove(folder + "/.polar", ignored);
  {
    std::ofstream commands(folder + "/.xfoil-commands");
    commands << "LOAD " << fileName << "\nOPER\nPACC\n.polar\n\nALFA 0\nPACC\n\nQUIT\n";
  }
  const std::string command = "cd '" + folder +
                              "' && timeout 60 xvfb-run -a xfoil < .xfoil-commands "
                              "> .xfoil-output 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  // The last line of the polar: alpha CL CD CDp CM ...
  std::ifstream polar(folder + "/.polar");
  std::string line, last;
  while (std::getline(polar, line)) last = line;
  double alpha = 0, cl = 0, cd = 0, cdp = 0, cm = 0;
  if (std::sscanf(last.c_str(), "%lf %lf %lf %lf %lf", &alpha, &cl, &cd, &cdp, &cm) != 5) {
    return std::nullopt;
  }
  return cm;
}

TEST_F(XfoilClient, ReflexedSectionHasAlmostNoPitchingMoment) {
  if (!xvfbInstalled()) {
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb), which XFOIL's analysis "
                    "needs here";
  }
  // The reflexed line has no moment about the quarter chord in thin-aerofoil theory; the
  // thickness adds a little nose-up moment (the published 23112 gives +0.0052). The standard
  // line of the same digits has the 23012's clear nose-down moment.
  struct Case {
    const char* designation;
    double lowest, highest;
  } cases[] = {{"23112", 0.002, 0.008}, {"23012", -0.013, -0.009}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.designation);
    const std::string file = std::string(c.designation) + ".dat";
    const ProgramRun ours = runCommand(
        {"-f", "selig", "-n", std::to_string(kPointsPerSurface), "-o", file, c.designation},
        folder_);
    ASSERT_EQ(ours.exitCode, 0) << ours.errors;
    const std::optional<double> moment = inviscidMomentAtZeroAlpha(folder_, file);
    ASSERT_TRUE(moment.has_value()) << readFile(folder_ + "/.xfoil-output");
    EXPECT_GT(*moment, c.lowest);
    EXPECT_LT(*moment, c.highest);
  }
}

/// XFOIL's inviscid lift and moment coefficients at alpha 0 for `fileName`, after its own
/// repanelling (PANE), so that they measure the shape and not the spacing of the points.
struct Coefficients {
  double lift = 0, moment = 0;
};
std::optional<Coefficients> inviscidCoefficients(const std::string& folder,
                                                 const std::string& fileName) {
  std::error_code ignored;
  std::filesystem::remove(folder + "/.polar", ignored);
  {
    std::ofstream commands(folder + "/.xfoil-commands");
    commands << "LOAD " << fileName << "\nPANE\nOPER\nPACC\n.polar\n\nALFA 0\nPACC\n\nQUIT\n";
  }
  const std::string command = "cd '" + folder +
                              "' && timeout 60 xvfb-run -a xfoil < .xfoil-commands "
                              "> .xfoil-output 2>&1";
  if (std::system(command.c_str()) != 0) return std::nullopt;
  std::ifstream polar(folder + "/.polar");
  std::string line, last;
  while (std::getline(polar, line)) last = line;
  double alpha = 0, cd = 0, cdp = 0;
  Coefficients c;
  if (std::sscanf(last.c_str(), "%lf %lf %lf %lf %lf", &alpha, &c.lift, &cd, &cdp, &c.moment) !=
      5) {
    return std::nullopt;
  }
  return c;
}

TEST_F(XfoilClient, ItsOwnSavedSectionsAreReadAsTheyAreAndRepanelled) {
  if (!xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  // XFOIL's own 2412 in the Selig layout, as generated and after its own repanelling.
  {
    std::ofstream commands(folder_ + "/.xfoil-commands");
    commands << "PLOP\nG F\n\nNACA 2412\nSAVE naca.dat\n\nPANE\nSAVE paned.dat\n\nQUIT\n";
  }
  ASSERT_EQ(std::system(("cd '" + folder_ + "' && timeout 60 xfoil < .xfoil-commands > "
                                            ".xfoil-output 2>&1")
                            .c_str()),
            0);
  for (const char* saved : {"naca.dat", "paned.dat"}) {
    SCOPED_TRACE(saved);
    const std::string kept = std::string("kept-") + saved;
    const std::string repanelled = std::string("repanelled-") + saved;
    ASSERT_EQ(runCommand({"-f", "selig", "-o", kept, saved}, folder_).exitCode, 0);
    // Kept, the points are XFOIL's own: its report of the file is unchanged.
    const auto own = parseGeometryReport(loadInXfoil(folder_, saved).output);
    const auto back = parseGeometryReport(loadInXfoil(folder_, kept).output);
    ASSERT_TRUE(own && back);
    EXPECT_EQ(back->inputPoints, own->inputPoints);
    EXPECT_NEAR(back->maxThickness, own->maxThickness, 1e-6);
    EXPECT_NEAR(back->maxCamber, own->maxCamber, 1e-6);
    // Repanelled at 160 points, it flies as XFOIL's own file does (within 0.5 %).
    ASSERT_EQ(runCommand({"-f", "selig", "-n", std::to_string(kPointsPerSurface), "-o",
                          repanelled, saved},
                         folder_)
                  .exitCode,
              0);
    const auto reference = inviscidCoefficients(folder_, saved);
    const auto result = inviscidCoefficients(folder_, repanelled);
    ASSERT_TRUE(reference && result) << readFile(folder_ + "/.xfoil-output");
    EXPECT_NEAR(result->lift, reference->lift, 0.005 * std::fabs(reference->lift));
    EXPECT_NEAR(result->moment, reference->moment, 0.005 * std::fabs(reference->moment));
  }
}

TEST_F(XfoilClient, ARepanelledFileFliesAsTheSectionBuiltAtItsStations) {
  if (!xvfbInstalled()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  const std::string points = std::to_string(kPointsPerSurface);
  ASSERT_EQ(runCommand({"-f", "selig", "-n", points, "-o", "built.dat", "2412"}, folder_).exitCode,
            0);
  const auto built = inviscidCoefficients(folder_, "built.dat");
  ASSERT_TRUE(built) << readFile(folder_ + "/.xfoil-output");
  for (const char* count : {"61", "100", "200"}) {
    SCOPED_TRACE(count);
    ASSERT_EQ(runCommand({"-f", "selig", "-n", count, "-o", "in.dat", "2412"}, folder_).exitCode,
              0);
    ASSERT_EQ(runCommand({"-f", "selig", "-n", points, "-o", "out.dat", "./in.dat"}, folder_)
                  .exitCode,
              0);
    const auto read = inviscidCoefficients(folder_, "out.dat");
    ASSERT_TRUE(read) << readFile(folder_ + "/.xfoil-output");
    EXPECT_NEAR(read->lift, built->lift, 0.005 * std::fabs(built->lift));
    EXPECT_NEAR(read->moment, built->moment, 0.005 * std::fabs(built->moment));
  }
}

}  // namespace
}  // namespace kestrel::testing
