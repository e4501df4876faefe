// Whole-program runs writing the NACA 0012 section at five full-cosine stations (redistribution
// bypassed, no preview) in each format other than LED, compared with the whole file.
#include <gtest/gtest.h>

#include <unistd.h>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

// The 0012 thickness law at x = 0, 0.1464466, 0.5, 0.8535534, 1 gives 0, 0.0530832,
// 0.0529403, 0.0201073, 0.0012600; at mid-chord the cosine station and the float arithmetic
// of the program give 0.0529402 (the last digit within the float's rounding).
std::vector<std::string> sectionAnswers(const std::string& fileName, const std::string& format) {
  // The order is the order of the questions. Three blanks take the defaults for the reset
  // question, the 4-digit family and full-cosine spacing, then come 5 points, the digits 0, 0 and
  // 12, the bypass (y) and the preview (n). The format is asked after the file name, so a name is
  // accepted before the program knows what it will write.
  return {"", "", "", "5", "0", "0", "12", "y", "n", fileName, format};
}

// Keeps the scratch folder's path beside the result, so that a test can open the written file
// after the program has ended.
struct FormatRun {
  ProgramRun run;
  std::string folder;
};

// Runs the program once in a new folder. `writerAnswers` go after the format number because a
// writer asks its own questions only once it has been chosen.
FormatRun runFormat(const std::string& fileName, const std::string& format,
                    const std::vector<std::string>& writerAnswers = {}) {
  FormatRun result;
  result.folder = makeScratchFolder();
  std::vector<std::string> answers = sectionAnswers(fileName, format);
  answers.insert(answers.end(), writerAnswers.begin(), writerAnswers.end());
  result.run = runProgram(answers, result.folder);
  return result;
}

// The last line gets its CR LF too, so comparing with the whole file also catches a missing final
// line end or extra text after it.
std::string crLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(FormatsRun, Ises) {
  // The blank takes the default upstream length of 2, 3 is the downstream length and 0.5 the Mach
  // number. The points run from the upper trailing edge round the nose to the lower one, and the
  // nose is written once, which makes 5 + 5 - 1 = 9.
  const FormatRun f = runFormat("wing.dat", "2", {"", "3", "0.5"});
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  // W = 6 / sqrt(1 - 0.25) = 6.93
  EXPECT_EQ(readFile(f.folder + "/wing.dat"),
            crLf({"NACA  12 AIRFOIL", "  0.0  0.0  2.0  3.0  6.9", " 1.0000000 0.0012600",
                  " 0.8535534 0.0201073", " 0.5000000 0.0529402", " 0.1464466 0.0530832",
                  " 0.0000000 0.0000000", " 0.1464466 -.0530832", " 0.5000000 -.0529402",
                  " 0.8535534 -.0201073", " 1.0000000 -.0012600"}));
  EXPECT_NE(f.run.output.find(" Enter Approximate Mach Number For Analysis [0.2]? 0.5\n"),
            std::string::npos);
}

TEST(FormatsRun, Eppler) {
  // Mach 0.5, two angles (0 and 4), three defaults, the plot, one Reynolds case with a summary
  // only, Re 1000000, default transition, default CD-CL plot, then the flap: hinge at 0.75, 0,
  // deflection 10. An answer added or dropped here shifts all later ones to the wrong question.
  const FormatRun f = runFormat("wing.epp", "3",
                                {"0.5", "2", "0", "4", "", "", "", "y", "", "", "1000000", "",
                                 "", "y", "0.75", "0", "10"});
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  // Numbers are scaled to integers: Mach 0.5 becomes 500, the angle 4 becomes 400, Re 1000000
  // becomes 1000 and the deflection 10 becomes 1000. Both surfaces start at the nose, so it
  // appears twice, and the coordinate rows keep their trailing blank.
  EXPECT_EQ(readFile(f.folder + "/wing.epp"),
            crLf({"FXPR", "NACA  12 AIRFOIL", "    5    5",
                  "0.0000000 0.1464466 0.5000000 0.8535534 1.0000000 ",
                  "0.0000000 0.0530832 0.0529402 0.0201073 0.0012600 ",
                  "0.0000000 0.1464466 0.5000000 0.8535534 1.0000000 ",
                  "0.0000000 -.0530832 -.0529402 -.0201073 -.0012600 ", "MACH        500",
                  "ALFA113  2    0  400", "DIAG  2", "RE  11     3    1000", "CDCL",
                  "FLAP       2500 0  400 1000", "ENDE"}));
  // The plot prompt is the one question shown without "? ".
  EXPECT_NE(f.run.output.find(" Is A Plot Of The Cp Distributions Required (Y/N)[N]y\n"),
            std::string::npos);
}

TEST(FormatsRun, EpplerWithoutAngles) {
  // Format 2.5 must lead to the same kind of file as 3. Two blanks are all the writer may ask for
  // here, since the input ends after them.
  const FormatRun f = runFormat("wing.epp", "2.5", {"", ""});
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  const std::vector<std::string> lines = splitCrLfLines(readFile(f.folder + "/wing.epp"));
  // FXPR, the title, the point counts, four coordinate rows and ENDE make 8, which leaves no room
  // for a MACH, ALFA, RE or FLAP line. The assertion also guards the indexing below.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "FXPR");
  EXPECT_EQ(lines[7], "ENDE");
}

TEST(FormatsRun, Wibco) {
  const FormatRun f = runFormat("wing.wib", "4");
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  // The x row is written once for both surfaces. Values have six decimals here, so 0.1464466
  // becomes 0.146447.
  EXPECT_EQ(readFile(f.folder + "/wing.wib"),
            crLf({"      5.", " 0.000000  0.146447  0.500000  0.853553  1.000000 ",
                  " 0.000000  0.053083  0.052940  0.020107  0.001260 ",
                  " 0.000000  -.053083  -.052940  -.020107  -.001260 "}));
}

TEST(FormatsRun, LoftsmanSd) {
  const FormatRun f = runFormat("wing.sd", "5");
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  // The heading holds the 9 points, the chord, the trailing edge gap of 2 x 0.0012600 = 0.002520
  // and the thickness 0.12.
  EXPECT_EQ(readFile(f.folder + "/wing.sd"),
            crLf({"  9 1.000000 0.002520 0.120000", "   1 1.0000000 0.0012600",
                  "   2 0.8535534 0.0201073", "   3 0.5000000 0.0529402",
                  "   4 0.1464466 0.0530832", "   5 0.0000000 0.0000000",
                  "   6 0.1464466 -.0530832", "   7 0.5000000 -.0529402",
                  "   8 0.8535534 -.0201073", "   9 1.0000000 -.0012600"}));
}

TEST(FormatsRun, Vsaero) {
  const FormatRun f = runFormat("wing.vsa", "6");
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  // The points run the opposite way to the ISES file, from the lower trailing edge round the nose
  // to the upper one.
  EXPECT_EQ(
      readFile(f.folder + "/wing.vsa"),
      crLf({"    0.0000    0.0000    0.0000    1.0000    0.0000    0.0000    2    0    0    0",
            " 1.0000000 -.0012600", " 0.8535534 -.0201073", " 0.5000000 -.0529402",
            " 0.1464466 -.0530832", " 0.0000000 0.0000000", " 0.1464466 0.0530832",
            " 0.5000000 0.0529402", " 0.8535534 0.0201073", " 1.0000000 0.0012600",
            "                                  3    0    0"}));
}

// Shared by two tests, so a script written after a refused name must match one written at the
// first attempt. Each PLINE starts again at the nose, and the blanks around some commands are part
// of the expected text.
const std::string kScript =
    crLf({"LIMITS OFF", "POINT 0,0", "LINE 0,0 1,0 ", "PLINE", "0.0000000,0.0000000",
          "0.1464466,0.0530832", "0.5000000,0.0529402", "0.8535534,0.0201073",
          "1.0000000,0.0012600", " PLINE", "0.0000000,0.0000000", "0.1464466,-.0530832",
          "0.5000000,-.0529402", "0.8535534,-.0201073", "1.0000000,-.0012600", " LIMITS ON"});

TEST(FormatsRun, AutocadScript) {
  // The upper-case extension must be accepted and the name kept in that case; the next test covers
  // the lower-case one.
  const FormatRun f = runFormat("WING.SCR", "7");
  ASSERT_EQ(f.run.exitCode, 0) << f.run.errors;
  EXPECT_EQ(readFile(f.folder + "/WING.SCR"), kScript);
}

// A refused name is never opened: a file it names, through a link or another hard link too,
// keeps its text.
TEST(FormatsRun, AutocadScriptAfterARefusedNameLeavesThatFileAlone) {
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/keep.txt", "data\n");
  ASSERT_EQ(::link((folder + "/keep.txt").c_str(), (folder + "/hard.txt").c_str()), 0);
  ASSERT_EQ(::symlink("keep.txt", (folder + "/link.txt").c_str()), 0);
  // The runs share one folder, so from the second on wing2.scr already exists and must be replaced
  // by the same text.
  for (const char* refused : {"keep.txt", "hard.txt", "link.txt"}) {
    SCOPED_TRACE(refused);
    std::vector<std::string> answers = sectionAnswers(refused, "7");
    answers.push_back("wing2.scr");
    const ProgramRun run = runProgram(answers, folder);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(readFile(folder + "/keep.txt"), "data\n");
    EXPECT_EQ(readFile(folder + "/wing2.scr"), kScript);
    EXPECT_NE(run.output.find(" ERROR: Output Filename Must Have A .SCR Extension\n"
                              " Enter The Filename For Output Of The Coordinates? wing2.scr\n"),
              std::string::npos);
  }
}

TEST(FormatsRun, InputEndingAtTheSecondNameLeavesNoScript) {
  // No second name follows, so the input ends at the repeated question. The first name was given
  // before the format, and it must not have left a file behind.
  const FormatRun f = runFormat("wing.txt", "7");
  EXPECT_EQ(f.run.exitCode, 1);
  EXPECT_NE(f.run.errors.find("no file was written"), std::string::npos);
  EXPECT_FALSE(fileExists(f.folder + "/wing.txt"));
}

}  // namespace
}  // namespace kestrel::testing
