// The command line writes, byte for byte, the file the dialogue writes for the same answers,
// in the dialogue's frame.
// Each row runs the real binary twice: once with arguments, once with the answers piped in.
#include <gtest/gtest.h>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

const std::vector<std::string> kNoReset = {"n"};
// Raises the airfoil point limit (menu entry 2) to 1000.
const std::vector<std::string> kRaisePointLimit = {"y", "2", "1000", "0"};
// Sets the computational points (menu entry 1) to 200 after raising the point limit.
const std::vector<std::string> kComputational200 = {"y", "2", "1000", "1", "200", "0"};

const char* const kStationFile = "st.txt";
const char* const kStations = "0 0.0125 0.05 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 0.95 1\n";

// Mach number 0.5, two angles of attack, the printout and transition cards with one Reynolds
// number, no Cp plot, a CD-CL plot and one flap case: every card of the deck.
const std::vector<std::string> kEpplerAnswers = {
    "0.5", "2", "0", "4", "", "", "", "y", "", "", "1000000", "", "", "y", "0.75", "0", "10"};
const char* const kEpplerFile = "cases.txt";

/// The dialogue's answers in the order it asks them: reset, family, spacing (with the point
/// count or the station file), the designation, the bypass, no preview, the file name (always
/// WING.SCR, which any format takes), the format and that format's own questions.
std::vector<std::string> dialogue(std::vector<std::string> reset, const std::string& family,
                                  const std::vector<std::string>& stations,
                                  const std::vector<std::string>& digits, const std::string& bypass,
                                  const std::string& format,
                                  const std::vector<std::string>& formatAnswers = {}) {
  std::vector<std::string> answers = std::move(reset);
  answers.push_back(family);
  answers.insert(answers.end(), stations.begin(), stations.end());
  answers.insert(answers.end(), digits.begin(), digits.end());
  answers.insert(answers.end(), {bypass, "n", "WING.SCR", format});
  answers.insert(answers.end(), formatAnswers.begin(), formatAnswers.end());
  return answers;
}

struct Row {
  const char* what;
  std::vector<std::string> arguments;
  /// The command line's file, by its default name.
  const char* file;
  std::vector<std::string> answers;
};

TEST(CommandLineEquivalence, SameFileAsTheDialogueForTheSameAnswers) {
  const Row rows[] = {
      {"4-digit, full cosine, LED",
       {"-n", "61", "2412"},
       "naca2412.led",
       dialogue(kNoReset, "1", {"4", "61"}, {"2", "4", "12"}, "", "1")},
      {"symmetrical 4-digit, equal spacing",
       {"-s", "equal", "-n", "41", "NACA 0012"},
       "naca0012.led",
       dialogue(kNoReset, "1", {"1", "41"}, {"0", "0", "12"}, "", "")},
      {"half cosine towards the nose",
       {"--spacing=half-cosine-le", "-n", "50", "4415"},
       "naca4415.led",
       dialogue(kNoReset, "1", {"2", "50"}, {"4", "4", "15"}, "", "1")},
      {"half cosine towards the tail, menu number",
       {"-s", "3", "--points=35", "2412"},
       "naca2412.led",
       dialogue(kNoReset, "1", {"3", "35"}, {"2", "4", "12"}, "", "1")},
      {"default points",
       {"2412"},
       "naca2412.led",
       dialogue(kNoReset, "1", {"4", "100"}, {"2", "4", "12"}, "", "1")},
      {"5-digit, ISES with its default domain",
       {"-f", "ises", "-n", "80", "23012"},
       "naca23012.ises.dat",
       dialogue(kNoReset, "2", {"4", "80"}, {"2", "3", "0", "12"}, "", "2", {"", "", ""})},
      {"reflexed 5-digit, ISES domain and Mach number",
       {"-f", "2", "--upstream", "3", "--downstream=1.5", "--mach", "0.5", "23112"},
       "naca23112.ises.dat",
       dialogue(kNoReset, "2", {"4", "100"}, {"2", "3", "1", "12"}, "", "2", {"3", "1.5", "0.5"})},
      {"modified 4-digit, WIBCO",
       {"-f", "wibco", "-n", "40", "0012-63"},
       "naca0012-63.wib",
       dialogue(kNoReset, "3", {"4", "40"}, {"0", "0", "12", "6", "3"}, "", "4")},
      {"modified 5-digit, Loftsman",
       {"-f", "loftsman", "-n", "40", "23012-45"},
       "naca23012-45.sd",
       dialogue(kNoReset, "4", {"4", "40"}, {"2", "3", "0", "12", "4", "5"}, "", "5")},
      {"16-series, VSAERO",
       {"-f", "vsaero", "-n", "40", "16-212"},
       "naca16-212.vsa",
       dialogue(kNoReset, "5", {"4", "40"}, {"16", "2", "12"}, "", "6")},
      {"6-series, mean line a = 0.5",
       {"--mean-line-a", "0.5", "-n", "61", "65-212"},
       "naca65-212.led",
       dialogue(kNoReset, "6", {"4", "61"}, {"6", "5", "2", "12", "0.5"}, "", "1")},
      {"6-series with a low-drag range, default a",
       {"-n", "61", "65(2)-415"},
       "naca65-415.led",
       dialogue(kNoReset, "6", {"4", "61"}, {"6", "5", "4", "15", ""}, "", "1")},
      {"symmetrical 6-series: no a asked",
       {"-n", "61", "63-012"},
       "naca63-012.led",
       dialogue(kNoReset, "6", {"4", "61"}, {"6", "3", "0", "12"}, "", "1")},
      {"6A-series",
       {"-n", "61", "64A210"},
       "naca64a210.led",
       dialogue(kNoReset, "7", {"4", "61"}, {"6", "4", "2", "10"}, "", "1")},
      {"biconvex, AutoCAD script",
       {"-f", "scr", "-n", "31", "biconvex:0.06"},
       "biconvex0.06.scr",
       dialogue(kNoReset, "8", {"4", "31"}, {"0.06"}, "", "7")},
      {"station file",
       {"--stations", kStationFile, "2412"},
       "naca2412.led",
       dialogue(kNoReset, "1", {"5", kStationFile}, {"2", "4", "12"}, "", "1")},
      // Kept as computed, a cambered section stands at the computational stations: the
      // dialogue's stations change nothing, so the command line takes none.
      {"station file, bypassed",
       {"--no-redistribution", "23012"},
       "naca23012.led",
       dialogue(kNoReset, "2", {"5", kStationFile}, {"2", "3", "0", "12"}, "y", "1")},
      {"bypass",
       {"--no-redistribution", "4412"},
       "naca4412.led",
       dialogue(kNoReset, "1", {"4", "30"}, {"4", "4", "12"}, "y", "1")},
      {"6-series bypassed: the table's stations",
       {"--no-redistribution", "65-212"},
       "naca65-212.led",
       dialogue(kNoReset, "6", {"4", "100"}, {"6", "5", "2", "12", ""}, "y", "1")},
      {"more points than the dialogue's limit",
       {"-n", "999", "2412"},
       "naca2412.led",
       dialogue(kRaisePointLimit, "1", {"4", "999"}, {"2", "4", "12"}, "", "1")},
      {"computational points",
       {"--computational-points", "200", "-n", "61", "2412"},
       "naca2412.led",
       dialogue(kComputational200, "1", {"4", "61"}, {"2", "4", "12"}, "", "1")},
      {"Eppler with the default cards",
       {"-f", "eppler", "-n", "40", "2412"},
       "naca2412.epp",
       dialogue(kNoReset, "1", {"4", "40"}, {"2", "4", "12"}, "", "3", {"", ""})},
      {"Eppler with every card",
       {"-f", "3", "--eppler-cases", kEpplerFile, "-n", "40", "23012"},
       "naca23012.epp",
       dialogue(kNoReset, "2", {"4", "40"}, {"2", "3", "0", "12"}, "", "3", kEpplerAnswers)},
  };
  std::string epplerAnswers;
  for (const std::string& answer : kEpplerAnswers) epplerAnswers += answer + "\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string ours = makeScratchFolder(), theirs = makeScratchFolder();
    writeTextFile(ours + "/" + kStationFile, kStations);
    writeTextFile(theirs + "/" + kStationFile, kStations);
    writeTextFile(ours + "/" + kEpplerFile, epplerAnswers);
    // The dialogue's result is the chord frame, and its first format LED unless a row names
    // another.
    std::vector<std::string> arguments = {"--frame", "chord", "-f", "led"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const ProgramRun commandLine = runCommand(arguments, ours);
    const ProgramRun piped = runProgram(row.answers, theirs);
    EXPECT_EQ(commandLine.exitCode, 0) << commandLine.errors;
    EXPECT_EQ(piped.exitCode, 0) << piped.errors << piped.output;
    // Every row runs even when one fails, so a fault shows in all the rows it touches.
    const std::string file = readFile(ours + "/" + row.file);
    EXPECT_FALSE(file.empty()) << row.file << " missing; " << commandLine.errors;
    if (!file.empty()) {
      EXPECT_EQ(file, readFile(theirs + "/WING.SCR"));
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
