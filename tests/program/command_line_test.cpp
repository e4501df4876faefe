// The command line as a user meets it: the real binary run with arguments, its exit status,
// what it prints and the files it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

#include "command_runner.h"
#include "program_runner.h"
#include "xml_query.h"

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

/// The names in a folder, sorted, leaving out the runners' own dot files.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (!name.starts_with(".")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The help is read in a terminal: short lines, no more than a tall window holds.
TEST(CommandLine, HelpIsShortWithThreeExamples) {
  const std::string folder = makeScratchFolder();
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const ProgramRun run = runCommand({option}, folder);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> help = lines(run.output);
    EXPECT_LE(help.size(), 40u);
    int examples = 0;
    for (const std::string& line : help) {
      EXPECT_LE(line.size(), 80u) << line;
      if (line.starts_with("  kestrel ")) ++examples;
    }
    EXPECT_EQ(examples, 3);
    for (const char* name : {"--points", "--spacing", "--stations", "--format", "--output",
                             "--plot", "--frame", "--quiet", "--help", "--version", "selig",
                             "step", "--help all", "operations", "naca2412.dat"}) {
      EXPECT_NE(run.output.find(name), std::string::npos) << name;
    }
  }
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{});
}

// The help of every option, and of one topic: the options the short help leaves out.
TEST(CommandLine, HelpOfATopicOrAllListsItsOptions) {
  const std::string folder = makeScratchFolder();
  const ProgramRun all = runCommand({"--help", "all"}, folder);
  EXPECT_EQ(all.exitCode, 0);
  for (const std::string& line : lines(all.output)) EXPECT_LE(line.size(), 80u) << line;
  for (const char* name :
       {"--points", "--computational-points", "--no-redistribution", "--mean-line-a",
        "--mean-line-constants", "--upstream", "--downstream", "--mach", "--eppler-cases",
        "--te", "--chord", "--rotate", "--pivot", "--offset", "--flap", "--thickness-scale",
        "--te-gap", "--le-radius", "--blend", "--unit-chord", "--fit", "--use-fit", "--wing",
        "--loft", "--stl-tolerance", "--sweep", "--sample", "--count", "--seed", "--compress",
        "--input", "--normalise", "--lock-wait", "--help", "--version"}) {
    EXPECT_NE(all.output.find(name), std::string::npos) << name;
  }
  const ProgramRun cad = runCommand({"--help=cad"}, folder);
  EXPECT_EQ(cad.exitCode, 0);
  EXPECT_NE(cad.output.find("--wing"), std::string::npos);
  EXPECT_EQ(cad.output.find("--sweep"), std::string::npos);
  const ProgramRun unknown = runCommand({"--help=colours"}, folder);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.errors.find("--help: 'colours' is none of all, common"), std::string::npos)
      << unknown.errors;
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{});
}

TEST(CommandLine, VersionNamesTheCommitBuilt) {
  const ProgramRun run = runCommand({"--version"}, makeScratchFolder());
  EXPECT_EQ(run.exitCode, 0);
  // The commit the build was configured from: a hash wherever git could name one.
  const std::string commit = KESTREL_COMMIT;
  EXPECT_TRUE(commit == "unknown" || (commit.size() >= 7 && commit.find_first_not_of(
                                          "0123456789abcdef") == std::string::npos))
      << commit;
  if (KESTREL_GIT_CHECKOUT) {
    EXPECT_NE(commit, "unknown");
  }
  EXPECT_EQ(run.output, "kestrel 4.5 (" + commit + ")\n");
  EXPECT_EQ(run.errors, "");
}

TEST(CommandLine, UsageErrorsWriteNothingAndSayWhy) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"2412", "24x", "0012"}, "'24x' is not a designation; accepted designations"},
      {{"2412", "9999x"}, "64A210"},  // the accepted forms are shown
      {{"-f", "scr", "-o", "wing.txt", "2412"},
       "an AutoCAD script's name must end in SCR or scr: wing.txt"},
      // The dialogue's rule: the last three letters, SCR or scr.
      {{"-f", "scr", "-o", "wing.Scr", "2412"},
       "an AutoCAD script's name must end in SCR or scr: wing.Scr"},
      {{"-f", "scr", "-o", "wingscr", "2412"}, ""},
      {{"-f", "scr", "-o", "out/", "2412", "0012"}, ""},  // default names end in .scr: fine
      {{"--stations", "missing.txt", "2412"}, "--stations missing.txt: No such file"},
      {{"--stations", "bad.txt", "2412"}, "--stations bad.txt: value 2 is not a number"},
      {{"--stations", "back.txt", "2412"}, "--stations back.txt: value 3 (0.3) does not lie above"},
      {{"--stations", "nose.txt", "2412"}, "--stations nose.txt: value 1 (0.1) is not 0"},
      {{"-f", "eppler", "--eppler-cases", "short.txt", "2412"},
       "--eppler-cases short.txt: the answers end before the questions do"},
      // An option that changes nothing for the format, the frame or the sections given.
      {{"--eppler-cases", "short.txt", "2412"}, "--eppler-cases is for -f eppler, not -f selig"},
      {{"--mach", "0.5", "-f", "selig", "2412"}, "--mach is for -f ises, not -f selig"},
      {{"--mean-line-a", "0.5", "2412", "65-012"}, "--mean-line-a is for 6-series sections"},
      {{"--no-redistribution", "2412"}, "--no-redistribution is for --frame chord"},
      {{"--computational-points", "200", "2412"}, "--computational-points is for --frame chord"},
      {{"--frame", "chord", "-n", "50", "--no-redistribution", "2412", "4412"},
       "change nothing with --no-redistribution"},
      {{"--pivot", "0.5", "2412"}, "--pivot is the point --rotate turns about"},
      {{"--te", "1.5", "2412"}, "--te: '1.5' is neither closed nor a thickness"},
      {{"--offset", "1", "2412"}, "--offset: '1' is not DX,DY"},
      {{"--points", "0", "2412"}, "--points: '0'"},
      {{"--bogus", "2412"}, "unknown option --bogus"},
      {{"0012-67"}, "0012-67: the modified thickness law does not hold"},
      // Values too wide for a format's fixed fields.
      // A two-digit count field: without -n the file takes the 99 points it holds; a count
      // given that does not fit is refused with the count that does.
      {{"-f", "eppler", "2412"}, ""},
      {{"-f", "eppler", "-n", "100", "2412"},
       "--points: -f eppler writes at most 99 points per surface, not 100: give -n 99"},
      // Points that no -n gave: the file's field refuses them.
      {{"-f", "wibco", "--frame", "chord", "--no-redistribution", "2412"},
       "2412: the wibco file cannot hold this section: the point count 100 does not fit its "
       "field, which holds at most 99"},
      {{"-f", "led", "-n", "1000", "2412"},
       "the point count 1000 does not fit its field, which holds at most 999"},
      {{"-f", "loftsman", "-n", "999", "2412"}, "the contour point count 1997 does not fit"},
      {{"-f", "ises", "--upstream", "100", "2412"},
       "the upstream length 100 does not fit its field, which holds at most 99.9"},
      {{"-f", "eppler", "-n", "50", "--eppler-cases", "mach.txt", "2412"},
       "the analysis card \"MACH       %Inf\" holds a number too wide for its field"},
      // Far-field points are numbers of the file too.
      {{"-f", "geo", "--farfield", "2e11", "2412"},
       "the far-field x value -2E+11 does not fit its field"},
      // What the fields would write but not show: every point 0, a domain of 0.0, a section
      // whose coordinates have lost their digits far out.
      {{"--chord", "1e-8", "2412"}, "the section's size 1.000111E-08 spans fewer than 1000 steps"},
      {{"-f", "ises", "--upstream", "1e-30", "2412"},
       "the upstream length 1E-30 reads 0 in its field"},
      // The doubles of a placed section hold it at 1e7; at 1e14 they keep steps of 1/64.
      {{"-f", "json", "--offset", "1e14,0", "2412"},
       "at the coordinate 1E+14 the numbers keep only steps of 0.015625"},
      {{"65-040"}, "65-040: no table supports a thickness of 40 % or more"},
      {{"biconvex:0.0001"}, "biconvex:0.0001: a biconvex thickness ratio below 0.002 cancels"},
      {{"2412", "2412"}, "two sections would both be written to naca2412.dat"},
      // Several designations go into a folder; a name that is none is not made one.
      {{"-o", "out.txt", "2412", "4412"},
       "--output out.txt: 2 sections go into a folder, one that exists or a name ending in /"},
      // Two outputs that are one file, by name or through a link.
      {{"-o", "same.led", "--plot", "same.led", "2412"},
       "--output and --plot both name the file same.led"},
      {{"-o", "same.led", "--plot", "link.led", "2412"},
       "--output and --plot both name the file same.led"},
      // One stream under two names: the opened files are compared.
      {{"-o", "/dev/stdout", "--plot", "/dev/fd/1", "2412"},
       "--output and --plot both name the file /dev/stdout"},
      {{"-o", "-", "--plot", "/dev/stdout", "2412"},
       "--output and --plot both name the file standard output"},
      // Values are quoted with their control characters made visible.
      {{"24\x1b[2J12"}, "'24^[[2J12' is not a designation"},
      {{"--frame", "x\x1b[H"}, "--frame: 'x^[[H' is neither chord nor naca"},
      {{"--x\x1b[H"}, "unknown option --x^[[H"},
      // C1 controls (CSI as a byte and as UTF-8), which 8-bit terminals act on.
      {{"--frame", "x\x9b" "2J\xc2\x9b" "H"}, "--frame: 'x\\x9B2J\\u009BH' is neither"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const std::string folder = makeScratchFolder();
    writeTextFile(folder + "/bad.txt", "0 x 1\n");
    writeTextFile(folder + "/back.txt", "0 0.5 0.3 1\n");
    writeTextFile(folder + "/nose.txt", "0.1 0.2 0.5 1\n");
    // A Mach number of 1e38 and no angle of attack.
    writeTextFile(folder + "/mach.txt", "1e38\n0\n");
    // One angle of attack, then nothing.
    writeTextFile(folder + "/short.txt", "0\n1\n");
    fs::create_symlink("same.led", folder + "/link.led");
    const ProgramRun run = runCommand(c.arguments, folder);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(run.exitCode, 0) << run.errors;
      continue;
    }
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.starts_with("kestrel: ")) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kestrel --help"), std::string::npos);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos);
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"back.txt", "bad.txt", "link.led", "mach.txt",
                                         "nose.txt", "short.txt"}));
  }
}

// Names are taken in any letter case, as designations are, and "NACA" may stand apart from
// the digits: each run writes the file of its lower-case, one-argument twin.
TEST(CommandLine, NamesInAnyLetterCaseAndNacaApartFromItsDigits) {
  const struct {
    std::vector<std::string> arguments, twin;
  } cases[] = {
      {{"NACA", "2412"}, {"2412"}},
      {{"naca", "65-212", "-n", "30"}, {"65-212", "-n", "30"}},
      {{"-f", "SELIG", "2412"}, {"-f", "selig", "2412"}},
      {{"--frame=NACA", "2412"}, {"--frame=naca", "2412"}},
      {{"-s", "Half-Cosine-LE", "2412"}, {"-s", "half-cosine-le", "2412"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const std::string folder = makeScratchFolder();
    std::vector<std::string> arguments = c.arguments, twin = c.twin;
    for (std::vector<std::string>* run : {&arguments, &twin}) {
      run->insert(run->begin(), {"-q", "-o", "-"});
    }
    const ProgramRun run = runCommand(arguments, folder);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, runCommand(twin, folder).output);
    EXPECT_FALSE(run.output.empty());
  }
}

TEST(CommandLine, ASweepWritesOneFileEachInArgumentOrder) {
  const std::string folder = makeScratchFolder();
  const ProgramRun sweep =
      runCommand({"-f", "ises", "-o", "out/", "0006", "0009", "0012", "2412", "4412"}, folder);
  ASSERT_EQ(sweep.exitCode, 0) << sweep.errors;
  EXPECT_EQ(filesIn(folder + "/out"),
            (std::vector<std::string>{"naca0006.ises.dat", "naca0009.ises.dat",
                                      "naca0012.ises.dat", "naca2412.ises.dat",
                                      "naca4412.ises.dat"}));
  std::vector<std::string> reports;
  for (const char* designation : {"0006", "0009", "0012", "2412", "4412"}) {
    reports.push_back(std::string("out/naca") + designation + ".ises.dat: NACA " + designation +
                      ", ises, 100 points per surface");
  }
  EXPECT_EQ(lines(sweep.errors), reports);
  // Each file is the one a run of its own writes.
  for (const char* designation : {"0009", "4412"}) {
    SCOPED_TRACE(designation);
    const std::string alone = makeScratchFolder();
    ASSERT_EQ(runCommand({"-q", "-f", "ises", "-o", "one.dat", designation}, alone).exitCode, 0);
    EXPECT_EQ(readFile(folder + "/out/naca" + designation + ".ises.dat"),
              readFile(alone + "/one.dat"));
  }
}

TEST(CommandLine, StandardOutputTakesTheFileAndQuietSilencesTheReport) {
  const std::string folder = makeScratchFolder();
  const ProgramRun toFile = runCommand({"-q", "-n", "21", "-o", "wing.led", "23012"}, folder);
  ASSERT_EQ(toFile.exitCode, 0);
  EXPECT_EQ(toFile.errors, "");
  const ProgramRun toOutput = runCommand({"-n", "21", "-o", "-", "23012"}, folder);
  ASSERT_EQ(toOutput.exitCode, 0);
  EXPECT_EQ(toOutput.output, readFile(folder + "/wing.led"));
  EXPECT_EQ(toOutput.errors, "standard output: NACA 23012, selig, 21 points per surface\n");
  EXPECT_EQ(filesIn(folder), std::vector<std::string>{"wing.led"});
}

TEST(CommandLine, SeligFileWithoutTheRedistributionHoldsEveryPointOfTheLedFile) {
  // The computed points as they are: each surface starts at a point of its own near the nose.
  const std::string folder = makeScratchFolder();
  for (const char* format : {"led", "selig"}) {
    const ProgramRun run = runCommand({"-q", "--frame", "chord", "--no-redistribution",
                                       "--computational-points", "30", "-f", format,
                                       "-o", std::string("wing.") + format, "2412"},
                                      folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
  }
  const std::vector<std::string> led = lines(readFile(folder + "/wing.led"));
  const std::vector<std::string> selig = lines(readFile(folder + "/wing.selig"));
  ASSERT_EQ(led.size(), 2u * 30u + 4u);
  ASSERT_EQ(selig.size(), 1u + 2u * 30u);
  // The first point of each surface, upper then lower, stands at the nose of the Selig file.
  const auto point = [](const std::string& line) {
    std::istringstream in(line);
    double x = 0, y = 0;
    in >> x >> y;
    return std::pair(x, y);
  };
  EXPECT_EQ(point(selig[30]), point(led[3]));
  EXPECT_EQ(point(selig[31]), point(led[4 + 30]));
  EXPECT_NE(point(selig[30]), point(selig[31]));
}

TEST(CommandLine, ATabulatedSectionSaysWhenItRestsOnADerivedForm) {
  // The 008 forms, most 67- and many 6A-forms were derived from other forms, not published;
  // a thickness between a derived and a published form rests on both.
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runCommand({"-n", "50", "65-212", "65-208", "65-211", "67-218", "64A210", "65A212", "2412"},
                 folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> report = lines(run.errors);
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(report[0], "naca65-212.dat: NACA 65-212, selig, 50 points per surface");
  EXPECT_EQ(report[1],
            "naca65-208.dat: NACA 65-208, selig, 50 points per surface, from a derived thickness "
            "form");
  EXPECT_EQ(report[2], "naca65-211.dat: NACA 65-211, selig, 50 points per surface");
  EXPECT_TRUE(report[3].ends_with(", from a derived thickness form")) << report[3];
  EXPECT_EQ(report[4], "naca64a210.dat: NACA 64A210, selig, 50 points per surface");
  EXPECT_TRUE(report[5].ends_with(", from a derived thickness form")) << report[5];
  EXPECT_EQ(report[6], "naca2412.dat: NACA 2412, selig, 50 points per surface");
}

TEST(CommandLine, AFileThatCannotBeWrittenIsNamedWithItsReason) {
  const std::vector<std::string> prepared = {"out", "out/naca0012.led", "plain"};
  const struct {
    std::vector<std::string> arguments;
    const char* standardOutput;
    const char* message;
    std::vector<std::string> written;  // files the run still writes whole
  } cases[] = {
      {{"-o", "/dev/full", "2412"},
       "",
       "kestrel: cannot write /dev/full: No space left on device\n",
       {}},
      {{"-o", "-", "2412"},
       "/dev/full",
       "kestrel: cannot write to standard output: No space left on device\n",
       {}},
      // A folder stands where the second file would go: found before anything is written.
      {{"-o", "out", "2412", "0012"},
       "",
       "kestrel: cannot write out/naca0012.led: Is a directory\n",
       {}},
      // An -o file in a missing folder is refused, as the dialogue refuses it; only a folder
      // named for the files (a name ending in /) is made, and a failed run removes it again.
      {{"-o", "plain/wing.led", "2412"}, "", "kestrel: cannot write plain/wing.led: Not a directory\n", {}},
      {{"-o", "missing/wing.led", "2412"},
       "",
       "kestrel: cannot write missing/wing.led: No such file or directory\n",
       {}},
      {{"-o", "new/deep/", "--plot", "plain/", "2412"}, "", "kestrel: cannot make the folder plain: ", {}},
      // A file where a folder above would go is named as what stands in the way.
      {{"-o", "plain/deeper/", "2412", "0012"},
       "",
       "kestrel: cannot make the folder plain/deeper: plain is not a folder\n",
       {}},

      // The drawing fails after the file has been written; the file stays, whole.
      {{"--plot", "/dev/full", "2412"},
       "",
       "kestrel: cannot write /dev/full: No space left on device\n",
       {"naca2412.led"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const std::string folder = makeScratchFolder();
    fs::create_directories(folder + "/out/naca0012.led");
    writeTextFile(folder + "/plain", "a file, not a folder\n");
    // The cases name LED files.
    std::vector<std::string> arguments = {"-f", "led"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = runCommand(arguments, folder, c.standardOutput);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    std::vector<std::string> left = prepared;
    left.insert(left.end(), c.written.begin(), c.written.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(filesIn(folder), left);
    for (const std::string& name : c.written) {
      const std::string alone = makeScratchFolder();
      ASSERT_EQ(runCommand({"-q", "-f", "led", "2412"}, alone).exitCode, 0);
      EXPECT_EQ(readFile(folder + "/" + name), readFile(alone + "/" + name));
    }
  }
}

// A sweep checks every designation's digits before it writes a file; a section that fails only
// once computed (its own values too wide for the fields) stops the run there and says so.
TEST(CommandLine, ASweepRefusesBadDigitsBeforeAnyFileAndNamesALateFailure) {
  const std::string early = makeScratchFolder();
  const ProgramRun refused = runCommand({"2412", "0012", "0012-67"}, early);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.errors.find("kestrel: 0012-67: the modified thickness law does not hold"),
            std::string::npos)
      << refused.errors;
  EXPECT_EQ(filesIn(early), std::vector<std::string>{});

  // At a chord of 8 the 30 % section's ordinates pass the LED field's 0.9999999.
  const std::string late = makeScratchFolder();
  const ProgramRun stopped = runCommand({"-f", "led", "--chord", "8", "0006", "0012", "0030", "2412"}, late);
  EXPECT_EQ(stopped.exitCode, 1);
  EXPECT_NE(stopped.errors.find("kestrel: 0030: the led file cannot hold this section: "),
            std::string::npos)
      << stopped.errors;
  EXPECT_NE(stopped.errors.find("; found once this section was computed: 2 files before it stay "
                                "written, none from it on is written\n"),
            std::string::npos)
      << stopped.errors;
  EXPECT_EQ(filesIn(late), (std::vector<std::string>{"naca0006.led", "naca0012.led"}));
}

/// The "x,y" pairs of a Selig file's point lines.
std::string seligPoints(const std::string& text) {
  std::string points;
  const std::vector<std::string> all = lines(text);
  for (std::size_t i = 1; i < all.size(); ++i) {
    std::istringstream in(all[i]);
    std::string x, y;
    in >> x >> y;
    points += (points.empty() ? "" : " ") + x + "," + y;
  }
  return points;
}

TEST(CommandLine, TheDrawingsOutlineIsTheFilesPoints) {
  if (!xmllintInstalled()) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is missing";
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand(
      {"--frame", "chord", "-f", "selig", "-n", "40", "-o", "out/", "--plot", "drawings/", "4412",
       "64A210"},
      folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const char* name : {"naca4412", "naca64a210"}) {
    SCOPED_TRACE(name);
    const std::string svg = folder + "/drawings/" + name + ".svg";
    ASSERT_EQ(xmlErrors(svg), "");
    const std::string points =
        xpathValue(svg, "string(//*[local-name()=\"polygon\"][@id=\"outline\"]/@points)")
            .value_or("");
    const std::string file = readFile(folder + "/out/" + name + ".dat");
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 79);
    EXPECT_EQ(points, seligPoints(file));
  }
}

}  // namespace
}  // namespace kestrel::testing
