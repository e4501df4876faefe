// Coordinate files as sections on the real command line: the program's own files read back,
// repanelled, converted by the folder, and the refusals that leave nothing written.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

struct Point {
  double x, y;
};

/// The points of a Selig file (after its name line).
std::vector<Point> seligPoints(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  std::vector<Point> points;
  Point p{};
  while (lines >> p.x >> p.y) points.push_back(p);
  return points;
}

double largestDistance(const std::vector<Point>& a, const std::vector<Point>& b) {
  EXPECT_EQ(a.size(), b.size());
  double largest = 0.0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    largest = std::max(largest, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
  }
  return largest;
}

/// The text after the first line: the name line of a Selig or Lednicer file, a CSV's header.
std::string afterFirstLine(const std::string& text) {
  return text.substr(text.find('\n') + 1);
}

class CoordinateFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = makeScratchFolder(); }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  ProgramRun run(const std::vector<std::string>& arguments) {
    return runCommand(arguments, folder_);
  }
  std::string file(const std::string& name) { return readFile(folder_ + "/" + name); }

  std::string folder_;
};

/// The numbers of a text, commas read as blanks.
std::vector<double> numbersOf(std::string text) {
  for (char& c : text) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(text);
  std::vector<double> numbers;
  for (double value; in >> value;) numbers.push_back(value);
  return numbers;
}

// A file read back is its points as the file printed them, written again in their layout. The
// textbook section's own CSV holds its double points in full, a file's section the seven
// decimals it was read from: there the two agree to the last of those decimals. A file's
// points are read as floats: from the CSV's full doubles that adds half a float's step, so the
// seven decimals written again may lie one unit of the last from the double's own.
TEST_F(CoordinateFiles, TheProgramsOwnFilesReadBackToTheSamePointsInEveryLayout) {
  const char* formats[] = {"selig", "lednicer", "csv"};
  // OpenVSP's file holds the surfaces as a Lednicer file does, without its counts line.
  const char* sources[] = {"selig", "lednicer", "csv", "af"};
  for (const char* format : sources) {
    ASSERT_EQ(run({"-f", format, "-n", "61", "-o", std::string("own.") + format, "2412"}).exitCode,
              0);
  }
  for (const char* from : sources) {
    for (const char* to : formats) {
      SCOPED_TRACE(std::string(from) + " to " + to);
      const std::string converted = std::string("from-") + from + "." + to;
      const ProgramRun r = run({"-f", to, "-o", converted, "--input", std::string("own.") + from});
      ASSERT_EQ(r.exitCode, 0) << r.errors;
      // A CSV file has no name line, so its section is named for the file.
      const std::string read = afterFirstLine(file(converted));
      const std::string own = afterFirstLine(file(std::string("own.") + to));
      const bool fromCsv = std::string(from) == "csv", toCsv = std::string(to) == "csv";
      if (!fromCsv && !toCsv) {
        EXPECT_EQ(read, own);
        continue;
      }
      const double tolerance = (fromCsv ? 1e-7 : 0.5e-7) + 1e-12;
      const std::vector<double> a = numbersOf(read), b = numbersOf(own);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tolerance) << i;
    }
  }
}

TEST_F(CoordinateFiles, RepanelledAtItsOwnStationsTheSectionKeepsItsPrintedPoints) {
  ASSERT_EQ(run({"-f", "selig", "--frame", "chord", "-n", "61", "-o", "in.dat", "2412"}).exitCode,
            0);
  const ProgramRun r = run({"-f", "selig", "-n", "61", "-o", "out.dat", "./in.dat"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // Seven decimals are printed: the refit stays within a few units of the last.
  EXPECT_LT(largestDistance(seligPoints(file("out.dat")), seligPoints(file("in.dat"))), 5e-7);
}

TEST_F(CoordinateFiles, RepanelledAtOtherStationsItStaysOnTheSectionBuiltThere) {
  ASSERT_EQ(run({"-f", "selig", "--frame", "chord", "-n", "200", "-o", "in.dat", "2412"}).exitCode,
            0);
  ASSERT_EQ(
      run({"-f", "selig", "--frame", "chord", "-n", "160", "-o", "built.dat", "2412"}).exitCode, 0);
  const ProgramRun r = run({"-f", "selig", "-n", "160", "-o", "out.dat", "./in.dat"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // The spline through 200 points of each surface against the section built at the 160
  // stations themselves (1.3e-5 measured, at the first station behind the nose, where the
  // built section's own points are interpolated between its dense samples).
  EXPECT_LT(largestDistance(seligPoints(file("out.dat")), seligPoints(file("built.dat"))), 2.5e-5);
}

TEST_F(CoordinateFiles, AFolderOfFilesIsConvertedIntoAnother) {
  ASSERT_EQ(run({"-f", "selig", "-o", "a.dat", "0012"}).exitCode, 0);
  ASSERT_EQ(run({"-f", "selig", "-o", "b.dat", "4415"}).exitCode, 0);
  const ProgramRun r = run({"-f", "lednicer", "-o", "out/", "a.dat", "b.dat"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_NE(r.errors.find("out/a.lednicer.dat: a.dat (Selig), lednicer, 100 points per surface"),
            std::string::npos)
      << r.errors;
  EXPECT_TRUE(file("out/b.lednicer.dat").starts_with("NACA 4415\n100. 100.\n"));
}

TEST_F(CoordinateFiles, AFileRefusedLeavesNothingWrittenAndNamesItsLine) {
  ASSERT_EQ(run({"-f", "selig", "-o", "good.dat", "0012"}).exitCode, 0);
  writeTextFile(folder_ + "/bad.dat", "BAD\n1 0\n0.5 0.05\n0 0\n0.5 x\n1 0\n");
  const ProgramRun r = run({"-f", "csv", "-o", "out/", "good.dat", "bad.dat"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.errors, "kestrel: bad.dat: line 5: 'x' is not a number\n");
  EXPECT_FALSE(fileExists(folder_ + "/out"));
}

TEST_F(CoordinateFiles, RefusesWhatCannotBeDoneWithAFile) {
  ASSERT_EQ(run({"-f", "selig", "-o", "a.dat", "2412"}).exitCode, 0);
  writeTextFile(folder_ + "/uneven.dat",
                "UNEVEN\n1 0.001\n0.5 0.06\n0.2 0.05\n0 0\n0.5 -0.04\n1 -0.001\n");
  const std::string before = file("a.dat");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      // The default name of a Selig file made from a Selig file is the file itself.
      {{"-f", "selig", "a.dat"}, "a.dat is the coordinate file read: give another name with -o"},
      {{"-f", "led", "uneven.dat"},
       "uneven.dat: the file's surfaces hold 4 and 3 points and the led file writes both at one "
       "count: repanel them with -n or -s"},
      {{"--normalise", "2412"},
       "--normalise puts a coordinate file's section on the unit chord, and no file is given"},
      {{"--frame", "chord", "a.dat"},
       "--frame is for designations: a coordinate file's section keeps its points, or -n, -s "
       "or --stations repanel it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun r = run(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors,
              std::string("kestrel: ") + c.message + "\nTry 'kestrel --help' for the options.\n");
  }
  EXPECT_EQ(file("a.dat"), before);
}

TEST_F(CoordinateFiles, SurfacesOfDifferentCountsAreWrittenAsTheyAre) {
  const std::string points = "1 0.001\n0.5 0.06\n0.2 0.05\n0 0\n0.5 -0.04\n1 -0.001\n";
  writeTextFile(folder_ + "/uneven.dat", "UNEVEN\n" + points);
  ASSERT_EQ(run({"-f", "lednicer", "-o", "uneven.lednicer", "uneven.dat"}).exitCode, 0);
  EXPECT_EQ(file("uneven.lednicer"),
            "UNEVEN\n4. 3.\n\n 0.0000000  0.0000000\n 0.2000000  0.0500000\n"
            " 0.5000000  0.0600000\n 1.0000000  0.0010000\n\n 0.0000000  0.0000000\n"
            " 0.5000000 -0.0400000\n 1.0000000 -0.0010000\n");
  const ProgramRun back = run({"-f", "csv", "-o", "-", "--input", "uneven.lednicer"});
  ASSERT_EQ(back.exitCode, 0) << back.errors;
  EXPECT_EQ(back.output,
            "x,y,z\n1.0000000,0.0010000,0\n0.5000000,0.0600000,0\n0.2000000,0.0500000,0\n"
            "0.0000000,0.0000000,0\n0.5000000,-0.0400000,0\n1.0000000,-0.0010000,0\n");
  const ProgramRun json = run({"-f", "json", "-o", "-", "uneven.dat"});
  EXPECT_NE(json.output.find("\"upper_points\": 4,"), std::string::npos) << json.output;
  EXPECT_NE(json.output.find("\"lower_points\": 3"), std::string::npos) << json.output;
}

TEST_F(CoordinateFiles, TheStagesAfterTheSourceApplyToAFile) {
  writeTextFile(folder_ + "/wing.txt",
                "WING\n200 0.2\n100 12\n40 12\n0 0\n40 -8\n100 -6\n200 -0.2\n");
  const ProgramRun r = run({"-f", "json", "--normalise", "--te", "closed", "-n", "40", "--summary",
                            "-o", "wing.json", "wing.txt"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const std::string json = file("wing.json");
  EXPECT_NE(json.find("\"designation\": \"WING\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"trailing_edge_thickness\": 0.0,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"normalise\": true"), std::string::npos) << json;
  EXPECT_NE(r.errors.find("wing.txt: thickness"), std::string::npos) << r.errors;
  // The placement turns and scales the file's section as it does a built one.
  const ProgramRun placed =
      run({"-f", "selig", "--normalise", "--chord", "2", "-o", "-", "wing.txt"});
  ASSERT_EQ(placed.exitCode, 0) << placed.errors;
  EXPECT_NEAR(seligPoints(placed.output).front().x, 2.0, 1e-5);
}

}  // namespace
}  // namespace kestrel::testing
