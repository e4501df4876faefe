// The command line read into a run, without running anything.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cad/cad_formats.h"
#include "catalogue/formats.h"

namespace kestrel {
namespace {

/// Why the arguments are refused; "" when they are not.
std::string why(const ParsedArguments& parsed) {
  // An empty text stands for no refusal, so callers can compare or stream the result without
  // testing the optional first.
  return parsed.refusal ? parsed.refusal->message : "";
}

/// The settings of a parsed command line in one line of text, defaults included.
std::string describe(const CommandLine& line) {
  std::ostringstream text;
  // Indexed by the enumerator's value, so the texts must keep the enum's order: help 0, version 1,
  // write 2. Moving or adding an action without changing this array prints the wrong word or reads
  // past its end.
  const char* const actions[] = {"help", "version", "write"};
  // The expected strings depend on the stream's default formatting: flags come out as 0 or 1,
  // floats in at most six significant digits, and an empty file name as nothing after its equals
  // sign. Any change of order or blanks here has to be made in kDefaults and in the cases too.
  text << actions[static_cast<int>(line.action)] << " n=" << line.stations.count
       << " s=" << line.stations.spacing << " stations=" << line.stationsFile
       << " c=" << line.computationalPoints << " redistribute=" << line.redistribute
       << " a=" << line.digitOptions.meanLineA << " frame=" << (line.frame == Frame::Naca ? "naca" : "chord")
       << " f=" << (line.format ? line.format->name : "none") << " o=" << line.output
       << " ises=" << line.ises.upstream << "," << line.ises.downstream << "," << line.ises.mach
       << " cases=" << line.epplerCasesFile << " plot=" << line.plot << " q=" << line.quiet;
  // The mean-line value is printed again for each designation because --mean-line-a has to reach
  // the designation's own digits as well as the shared options: with 0.5, 65-212 ends as [65-212 6
  // a=0.5].
  for (const GivenDesignation& d : line.designations) {
    text << " [" << d.text << " " << d.parsed.family << " a=" << d.parsed.digits.meanLineA << "]";
  }
  return text.str();
}

// Cases that leave the settings alone append their designations to this text. The help and version
// cases use substr(5), which drops the five letters of write and keeps the blank after them.
const std::string kDefaults =
    "write n=100 s=4 stations= c=100 redistribute=1 a=1 frame=naca f=selig o= ises=2,2,0.2 "
    "cases= plot= q=0";

// The whole description is compared, so a case fails not only when its option misses its field but
// also when it disturbs another.
TEST(Arguments, EveryOptionInEachOfItsForms) {
  // A repeated option keeps its last value, so cosine, 1 and then 4 leave s=4. A value may begin
  // with a dash, as in --mach -0.5. Formats go by name or number, 2 giving ises and 7 scr. With -f
  // eppler and no -n the count is 99 instead of 100, the most that format takes per surface. Help
  // and version need no designation, yet -h keeps one that is given.
  const struct {
    std::vector<std::string> arguments;
    std::string settings;
  } cases[] = {
      {{"2412"}, kDefaults + " [2412 1 a=1]"},
      {{"NACA 2412", "65-212", "biconvex:0.06"},
       kDefaults + " [NACA 2412 1 a=1] [65-212 6 a=1] [biconvex:0.06 8 a=1]"},
      {{"-n", "61", "-s", "equal", "-f", "ises", "-o", "w.dat", "-q", "2412"},
       "write n=61 s=1 stations= c=100 redistribute=1 a=1 frame=naca f=ises o=w.dat "
       "ises=2,2,0.2 cases= plot= q=1 [2412 1 a=1]"},
      {{"--points=61", "--spacing=half-cosine-le", "--format=selig", "--output=-", "--quiet",
        "2412"},
       "write n=61 s=2 stations= c=100 redistribute=1 a=1 frame=naca f=selig o=- "
       "ises=2,2,0.2 cases= plot= q=1 [2412 1 a=1]"},
      {{"--points", "1000000", "--spacing", "half-cosine-te", "-n2", "-s3", "2412"},
       "write n=2 s=3 stations= c=100 redistribute=1 a=1 frame=naca f=selig o= ises=2,2,0.2 "
       "cases= plot= q=0 [2412 1 a=1]"},
      {{"-s", "cosine", "-s", "1", "--spacing=4", "2412"}, kDefaults + " [2412 1 a=1]"},
      {{"--stations", "x.txt", "--computational-points", "400", "--no-redistribution",
        "--frame", "chord", "0012"},
       "write n=100 s=4 stations=x.txt c=400 redistribute=0 a=1 frame=chord f=selig o= "
       "ises=2,2,0.2 cases= plot= q=0 [0012 1 a=1]"},
      {{"--mean-line-a=0.5", "--frame", "naca", "65-212", "64A210"},
       "write n=100 s=4 stations= c=100 redistribute=1 a=0.5 frame=naca f=selig o= ises=2,2,0.2 "
       "cases= plot= q=0 [65-212 6 a=0.5] [64A210 7 a=0.5]"},
      {{"-f", "2", "--upstream", "3", "--downstream=4.5", "--mach", "-0.5", "0012"},
       "write n=100 s=4 stations= c=100 redistribute=1 a=1 frame=naca f=ises o= "
       "ises=3,4.5,-0.5 cases= plot= q=0 [0012 1 a=1]"},
      {{"-f", "eppler", "--eppler-cases", "cases.txt", "--plot", "w.svg", "--frame=naca", "23012"},
       "write n=99 s=4 stations= c=100 redistribute=1 a=1 frame=naca f=eppler o= "
       "ises=2,2,0.2 cases=cases.txt plot=w.svg q=0 [23012 2 a=1]"},
      {{"-f", "7", "--", "2412"},
       "write n=100 s=4 stations= c=100 redistribute=1 a=1 frame=naca f=scr o= ises=2,2,0.2 "
       "cases= plot= q=0 [2412 1 a=1]"},
      // Names in any letter case, and NACA typed apart from the digits.
      {{"-s", "Half-Cosine-TE", "-f", "SELIG", "--frame=NACA", "NACA", "2412", "naca", "0012"},
       "write n=100 s=3 stations= c=100 redistribute=1 a=1 frame=naca f=selig o= ises=2,2,0.2 "
       "cases= plot= q=0 [NACA 2412 1 a=1] [naca 0012 1 a=1]"},
      {{"--help"}, "help" + kDefaults.substr(5)},
      {{"-h", "2412"}, "help" + kDefaults.substr(5) + " [2412 1 a=1]"},
      {{"--version"}, "version" + kDefaults.substr(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedArguments parsed = parseArguments(c.arguments);
    // The message is streamed only on failure, when a refusal is expected in place of the command
    // line. ASSERT ends the test before the next line dereferences a missing one.
    ASSERT_TRUE(parsed.commandLine.has_value()) << parsed.refusal->message;
    EXPECT_EQ(describe(*parsed.commandLine), c.settings);
  }
}

// Options tied to one format are given with that format, since the parser refuses them under
// another. Their fields are not part of describe, so they are read one by one.
TEST(Arguments, TheNewerFormatsOptionsReachTheirFormats) {
  const ParsedArguments geo = parseArguments(
      {"-f", "geo", "--mesh-size", "0.005", "--farfield=15", "--farfield-box", "--units", "cm",
       "--summary", "--plot", "w.svg", "--plot-mean-line", "2412"});
  ASSERT_TRUE(geo.commandLine.has_value()) << geo.refusal->message;
  // The literal must be a float: 0.005 as a double differs from the float nearest to it, and the
  // comparison would fail.
  EXPECT_EQ(geo.commandLine->mesh.size, 0.005f);
  EXPECT_EQ(geo.commandLine->mesh.farfield, 15.0f);
  EXPECT_TRUE(geo.commandLine->mesh.box);
  EXPECT_EQ(geo.commandLine->units, "cm");
  EXPECT_TRUE(geo.commandLine->summary);
  EXPECT_TRUE(geo.commandLine->plotMeanLine);
  const ParsedArguments json = parseArguments({"-f", "json", "--with-points", "2412"});
  ASSERT_TRUE(json.commandLine.has_value()) << json.refusal->message;
  EXPECT_TRUE(json.commandLine->withPoints);
  const ParsedArguments dxf = parseArguments({"-f", "dxf", "--dxf-spline", "2412"});
  ASSERT_TRUE(dxf.commandLine.has_value()) << dxf.refusal->message;
  EXPECT_TRUE(dxf.commandLine->dxfSpline);
  const ParsedArguments scr = parseArguments({"-f", "scr", "--scr-spline", "2412"});
  ASSERT_TRUE(scr.commandLine.has_value()) << scr.refusal->message;
  EXPECT_TRUE(scr.commandLine->scriptSpline);
}

// One command line combines many operations, to show that each value lands in its own field. Of
// the pairs that exclude each other just one member is given: --thickness without
// --thickness-scale, --camber-scale without --camber.
TEST(Arguments, OperationsReachTheRequest) {
  const ParsedArguments parsed =
      parseArguments({"--flap", "0.7,0.25t,-12.5", "--thickness", "0.15", "--camber-scale", "0.5",
                      "--te-gap", "0.01,0.8", "--le-radius", "1.5,0.1", "--blend", "NACA 0012,0.3",
                      "--unit-chord", "--fit", "CST:8", "--use-fit", "2412"});
  ASSERT_TRUE(parsed.commandLine.has_value()) << why(parsed);
  const OperationsRequest& o = parsed.commandLine->operations;
  ASSERT_TRUE(o.operations.flap.has_value());
  // The literal is a double, so the parser must keep double precision: 0.7 rounded to float is
  // about 0.69999999 and would not compare equal.
  EXPECT_EQ(o.operations.flap->hingeX, 0.7);
  EXPECT_EQ(o.operations.flap->hingeY, 0.25);
  // The t of 0.25t is taken off the number and kept as this flag, which makes 0.25 a fraction of
  // the thickness and not a height. As a fraction it has limits: 0t and 1.2t are refused.
  EXPECT_TRUE(o.operations.flap->yOfThickness);
  EXPECT_EQ(o.operations.flap->degrees, -12.5);
  EXPECT_EQ(o.operations.scaling.thickness, 0.15);
  EXPECT_EQ(o.operations.scaling.camberFactor, 0.5);
  // A target thickness and a factor would both set the same quantity, so giving the target must
  // leave the factor empty.
  EXPECT_FALSE(o.operations.scaling.thicknessFactor.has_value());
  ASSERT_TRUE(o.operations.gap.has_value());
  EXPECT_EQ(o.operations.gap->gap, 0.01);
  EXPECT_EQ(o.operations.gap->blend, 0.8);
  ASSERT_TRUE(o.operations.radius.has_value());
  EXPECT_EQ(o.operations.radius->factor, 1.5);
  ASSERT_TRUE(o.blendWith.has_value());
  // The text before the comma is a whole designation, blank included, and the text after it is the
  // fraction. The designation is turned into digits during parsing, so a bad name such as 24x is
  // refused there.
  EXPECT_EQ(o.blendWith->fraction, 0.3);
  EXPECT_EQ(o.blendWith->digits.digitsTC, 12.0f);
  EXPECT_TRUE(o.operations.toUnitChord);
  // The order follows the colon and is a whole number from 1 to 16; cst:0 and cst:17 are refused.
  EXPECT_EQ(o.cstOrder, 8);
  EXPECT_TRUE(o.useFit);
  // The NACA fit is a separate request. --use-fit writes the CST outline, so it is refused with
  // --fit naca or with no --fit.
  EXPECT_FALSE(o.fitNaca);
}

// Names are read in any letter case, the trailing edge's as every other.
TEST(Arguments, AClosedTrailingEdgeIsNamedInAnyCase) {
  // The number 0 is the same request as the word, so it must arrive as Kind::Closed and not as
  // some other kind with a zero in it.
  for (const char* value : {"closed", "CLOSED", "Closed", "0"}) {
    SCOPED_TRACE(value);
    const ParsedArguments parsed = parseArguments({"--te", value, "0012"});
    ASSERT_TRUE(parsed.commandLine.has_value()) << why(parsed);
    EXPECT_EQ(parsed.commandLine->trailingEdge.kind, TrailingEdge::Kind::Closed);
  }
}

// BadDesignation covers a text that names no section, or no input at all. BadValue covers a value
// that is missing, unwanted, malformed or out of range. DoesNotApply is for options that are valid
// by themselves but clash with each other, with the format or with the number of sections, or that
// lack the option they depend on.
TEST(Arguments, UsageErrorsNameWhatIsWrong) {
  // Points run from 2 to 1000000, both included, while --mach excludes both -1 and 1. A chord of
  // 1e308 fits a double but exceeds the largest float. An escape byte is shown as ^[, so the
  // terminal gets plain text and not a control sequence. After -- even -n is read as a
  // designation. A bare NACA joins only the argument right after it, not one beyond an option such
  // as -q.
  const struct {
    std::vector<std::string> arguments;
    // The beginning of the message. What follows it, such as the list of accepted designations,
    // may change without breaking the case.
    std::string message;
    RefusalKind kind;
  } cases[] = {
      {{}, "no designation or coordinate file was given", RefusalKind::BadDesignation},
      {{"-q"}, "no designation or coordinate file was given", RefusalKind::BadDesignation},
      {{"2413x"}, "'2413x' is not a designation; accepted designations", RefusalKind::BadDesignation},
      {{"2412", "24x"}, "'24x' is not a designation", RefusalKind::BadDesignation},
      {{"--", "-n"}, "'-n' is not a designation", RefusalKind::BadDesignation},
      {{"--pionts=5", "2412"}, "unknown option --pionts", RefusalKind::UnknownOption},
      {{"-x", "2412"}, "unknown option -x", RefusalKind::UnknownOption},
      {{"2412", "-n"}, "-n needs a value", RefusalKind::BadValue},
      {{"--quiet=yes", "2412"}, "--quiet takes no value", RefusalKind::BadValue},
      {{"-n", "1", "2412"}, "--points: '1' is not a whole number from 2 to 1000000", RefusalKind::BadValue},
      {{"-n", "1000001", "2412"}, "--points: '1000001' is not a whole number from 2 to 1000000", RefusalKind::BadValue},
      {{"-n", "6.1e1", "2412"}, "--points: '6.1e1' is not a whole number", RefusalKind::BadValue},
      {{"--computational-points=0", "2412"}, "--computational-points: '0' is not a whole number", RefusalKind::BadValue},
      {{"-s", "5", "2412"}, "--spacing: '5' is none of equal", RefusalKind::BadValue},
      {{"-s", "full-cosine", "2412"}, "--spacing: 'full-cosine' is none of equal", RefusalKind::BadValue},
      {{"-f", "pdf", "2412"},
       "--format: 'pdf' is none of led, ises, eppler, wibco, loftsman, "
       "vsaero, scr, selig", RefusalKind::BadValue},
      {{"--mean-line-a", "1.5", "65-212"}, "--mean-line-a: '1.5' is not from 0 to 1", RefusalKind::BadValue},
      {{"--mach", "1", "2412"}, "--mach: '1' is not between -1 and 1", RefusalKind::BadValue},
      {{"--mach", "-1", "2412"}, "--mach: '-1' is not between -1 and 1", RefusalKind::BadValue},
      {{"--upstream", "0", "2412"}, "--upstream: '0' is not a length above 0", RefusalKind::BadValue},
      {{"--downstream", "x", "2412"}, "--downstream: 'x' is not a length above 0", RefusalKind::BadValue},
      // A number beyond the floats is a number still, only too long.
      {{"--chord", "1e308", "2412"},
       "--chord: '1e308' is longer than the longest length, 3.40282e+38", RefusalKind::BadValue},
      {{"--frame", "body", "2412"}, "--frame: 'body' is neither chord nor naca", RefusalKind::BadValue},
      {{"NACA"}, "'NACA' is not a designation", RefusalKind::BadDesignation},
      {{"NACA", "-q", "2412"}, "'NACA' is not a designation", RefusalKind::BadDesignation},
      {{"NACA", "24x"}, "'NACA 24x' is not a designation", RefusalKind::BadDesignation},
      {{"24\x1b[2J12"}, "'24^[[2J12' is not a designation", RefusalKind::BadDesignation},
      {{"-s", "\x1b[H", "2412"}, "--spacing: '^[[H' is none of equal", RefusalKind::BadValue},
      {{"-o", "", "2412"}, "--output: no file name was given", RefusalKind::BadValue},
      {{"--stations", "x.txt", "-n", "5", "2412"}, "--stations gives the stations itself", RefusalKind::DoesNotApply},
      {{"-s", "1", "--stations=x.txt", "2412"}, "--stations gives the stations itself", RefusalKind::DoesNotApply},
      {{"-o", "-", "2412", "0012"}, "--output -: standard output takes one file, not 2", RefusalKind::DoesNotApply},
      {{"--plot", "-", "2412", "0012"}, "--plot -: standard output takes one drawing, not 2", RefusalKind::DoesNotApply},
      {{"-o", "-", "--plot", "-", "2412"}, "--output and --plot cannot both be -", RefusalKind::DoesNotApply},
      // The newer formats' options, each with a format that does not take it.
      {{"--mesh-size", "0.01", "-f", "dxf", "2412"}, "--mesh-size is for -f geo, not -f dxf", RefusalKind::DoesNotApply},
      {{"--farfield", "20", "2412"}, "--farfield is for -f geo, not -f selig", RefusalKind::DoesNotApply},
      {{"-f", "geo", "--farfield", "none", "--farfield-box", "2412"},
       "--farfield-box shapes the far field: not with --farfield none", RefusalKind::DoesNotApply},
      // A count field of two digits: the message names the count that fits.
      {{"-f", "eppler", "-n", "100", "2412"},
       "--points: -f eppler writes at most 99 points per surface, not 100: give -n 99",
       RefusalKind::DoesNotApply},
      {{"-f", "4", "--points=1000", "0012"}, "--points: -f wibco writes at most 99 points",
       RefusalKind::DoesNotApply},
      // Near misses name the rule they break, not every form.
      {{"23212"}, "'23212' is not a designation: the third digit of a 5-digit designation is 0",
       RefusalKind::BadDesignation},
      {{"23212-63"}, "'23212-63' is not a designation: the third digit of a 5-digit",
       RefusalKind::BadDesignation},
      {{"20012"}, "'20012' is not a designation: the mean-line position, the second digit of a "
                  "5-digit designation, is 1 to 5", RefusalKind::BadDesignation},
      {{"68-212"}, "'68-212' is not a designation: the 6-series runs from 63 to 67",
       RefusalKind::BadDesignation},
      {{"62(2)-415"}, "'62(2)-415' is not a designation: the 6-series runs from 63 to 67",
       RefusalKind::BadDesignation},
      {{"66A210"}, "'66A210' is not a designation: the 6A-series runs from 63A to 65A",
       RefusalKind::BadDesignation},
      {{"13-212"}, "'13-212' is not a designation: the 16-series is written 16-212",
       RefusalKind::BadDesignation},
      {{"2412x"}, "'2412x' is not a designation; accepted designations", RefusalKind::BadDesignation},
      {{"--dxf-spline", "-f", "scr", "2412"}, "--dxf-spline is for -f dxf, not -f scr", RefusalKind::DoesNotApply},
      {{"--scr-spline", "-f", "dxf", "2412"}, "--scr-spline is for -f scr, not -f dxf", RefusalKind::DoesNotApply},
      {{"--units", "mm", "-f", "selig", "2412"}, "--units is for -f geo, dxf, csv, json, not -f selig", RefusalKind::DoesNotApply},
      {{"--with-points", "-f", "csv", "2412"}, "--with-points is for -f json, not -f csv", RefusalKind::DoesNotApply},
      {{"-f", "csv", "--units", "ft", "2412"}, "--units: 'ft' is none of mm, cm, m, in", RefusalKind::BadValue},
      {{"-f", "geo", "--mesh-size", "0", "2412"}, "--mesh-size: '0' is not a length above 0", RefusalKind::BadValue},
      {{"-f", "geo", "--farfield", "-3", "2412"}, "--farfield: '-3' is not a length above 0", RefusalKind::BadValue},
      {{"--plot-mean-line", "2412"}, "--plot-mean-line draws into the drawing: give --plot", RefusalKind::DoesNotApply},
      // The operations and fits, each with the rule of its values.
      {{"--flap", "0.7,10", "2412"}, "--flap: '0.7,10' is not X,Y,DEG", RefusalKind::BadValue},
      {{"--flap", "0.7,x,10", "2412"}, "--flap: '0.7,x,10' is not X,Y,DEG", RefusalKind::BadValue},
      {{"--flap", "0.7,1.2t,10", "2412"},
       "--flap: a hinge given as a fraction of the thickness lies above 0", RefusalKind::BadValue},
      {{"--flap", "0.7,0t,10", "2412"}, "--flap: a hinge given as a fraction of the thickness", RefusalKind::BadValue},
      {{"--thickness", "-0.1", "2412"}, "--thickness: '-0.1' is not a number from 0 (not included) to 0.5", RefusalKind::BadValue},
      {{"--thickness", "0", "2412"}, "--thickness: '0' is not a number from 0 (not included)", RefusalKind::BadValue},
      {{"--camber", "0.3", "2412"}, "--camber: '0.3' is not a number from -0.2 to 0.2", RefusalKind::BadValue},
      {{"--thickness-scale", "0", "2412"}, "--thickness-scale: '0' is not a number from 0", RefusalKind::BadValue},
      {{"--camber-scale", "nan", "2412"}, "--camber-scale: 'nan' is not a number", RefusalKind::BadValue},
      {{"--thickness", "0.1", "--thickness-scale", "2", "2412"},
       "--thickness and --thickness-scale both set the thickness: give one", RefusalKind::DoesNotApply},
      {{"--camber", "0.01", "--camber-scale", "2", "2412"},
       "--camber and --camber-scale both set the camber: give one", RefusalKind::DoesNotApply},
      {{"--te-gap", "0.01", "2412"}, "--te-gap: '0.01' is not H,D", RefusalKind::BadValue},
      {{"--te-gap", "-0.01,0.5", "2412"}, "--te-gap: '-0.01,0.5' is not H,D", RefusalKind::BadValue},
      {{"--te-gap", "0.01,1.5", "2412"}, "--te-gap: '0.01,1.5' is not H,D", RefusalKind::BadValue},
      {{"--le-radius", "0,0.1", "2412"}, "--le-radius: '0,0.1' is not F,D", RefusalKind::BadValue},
      {{"--le-radius", "2,0", "2412"}, "--le-radius: '2,0' is not F,D", RefusalKind::BadValue},
      {{"--blend", "0012,1.5", "2412"}, "--blend: '0012,1.5' is not B,F", RefusalKind::BadValue},
      {{"--blend", "0012,-0.1", "2412"}, "--blend: '0012,-0.1' is not B,F", RefusalKind::BadValue},
      {{"--blend", "24x,0.5", "2412"}, "--blend: '24x,0.5' is not B,F", RefusalKind::BadValue},
      {{"--fit", "cst:0", "2412"}, "--fit: 'cst:0' is neither naca nor cst:N with N a whole number from 1 to 16", RefusalKind::BadValue},
      {{"--fit", "cst:17", "2412"}, "--fit: 'cst:17' is neither naca nor cst:N", RefusalKind::BadValue},
      {{"--fit", "cst:", "2412"}, "--fit: 'cst:' is neither naca nor cst:N", RefusalKind::BadValue},
      {{"--fit", "spline", "2412"}, "--fit: 'spline' is neither naca nor cst:N", RefusalKind::BadValue},
      {{"--use-fit", "2412"}, "--use-fit writes the fitted CST outline: give --fit cst:N too", RefusalKind::DoesNotApply},
      {{"--use-fit", "--fit", "naca", "2412"}, "--use-fit writes the fitted CST outline", RefusalKind::DoesNotApply},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedArguments parsed = parseArguments(c.arguments);
    EXPECT_FALSE(parsed.commandLine.has_value());
    // The next two lines dereference the refusal, hence ASSERT. It ends the whole test, so the
    // cases after a wrongly accepted one are not run.
    ASSERT_TRUE(parsed.refusal.has_value());
    EXPECT_EQ(parsed.refusal->message.substr(0, c.message.size()), c.message);
    EXPECT_EQ(parsed.refusal->kind, c.kind);
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// A path such as out/2412 is a file though 2412 alone is a section, and an ending counts in either
// letter case. --input makes a file of a name that would otherwise be read as a designation, as
// --input=2412 shows.
TEST(Arguments, CoordinateFilesAreTheArgumentsNoDesignationCanBe) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> files;  // the input file of each section, "" for a designation
    // True when the command line sets the stations, by -n, -s or --stations, and false when it
    // only names its inputs.
    bool repanel;
  } cases[] = {
      {{"2412", "e387.dat", "out/2412", "E387.DAT", "points.csv", "notes.TXT"},
       {"", "e387.dat", "out/2412", "E387.DAT", "points.csv", "notes.TXT"},
       false},
      // Any other name after --input, in its place among the designations.
      {{"0012", "--input", "coordinates.xyz", "--input=2412"}, {"", "coordinates.xyz", "2412"},
       false},
      {{"-n", "80", "a.dat"}, {"a.dat"}, true},
      {{"--stations", "x.txt", "a.dat"}, {"a.dat"}, true},
      {{"-s", "equal", "--normalise", "a.dat"}, {"a.dat"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ParsedArguments parsed = parseArguments(c.arguments);
    ASSERT_TRUE(parsed.commandLine) << why(parsed);
    std::vector<std::string> files;
    // Files and designations share one list, so comparing the collected names checks number, order
    // and kind at once.
    for (const GivenDesignation& d : parsed.commandLine->designations) {
      files.push_back(d.inputFile);
    }
    EXPECT_EQ(files, c.files);
    EXPECT_EQ(parsed.commandLine->repanel, c.repanel);
  }
  // A designation's text is never a file's name.
  for (const char* designation : {"2412", "65(2)-415", "biconvex:0.06", "64A210", "0012-63"}) {
    // These texts hold characters that could pass for part of a file name, such as the dot of
    // biconvex:0.06. Counting one as a file would take it for input instead of computing the
    // section.
    EXPECT_FALSE(isCoordinateFileName(designation)) << designation;
  }
  // The empty value is reported for itself, not as a command line without any input.
  EXPECT_EQ(why(parseArguments({"--input", ""})), "--input: no file name was given");
}

// A build runs one of two halves. Without OpenCASCADE the refusals that name it are checked; with
// it, accepted command lines come first and then the rules that refuse the rest.
TEST(Arguments, CadFormatsAndTheWingWhereOpenCascadeIsBuiltIn) {
  if (!cadAvailable()) {
    // Without it the CAD formats and the wing are refused by name, with the packages.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-f", "step", "2412"}, {"--wing", "w.txt", "-f", "iges"}}) {
      SCOPED_TRACE(::testing::PrintToString(arguments));
      const ParsedArguments parsed = parseArguments(arguments);
      EXPECT_FALSE(parsed.commandLine.has_value());
      EXPECT_NE(why(parsed).find(cadUnavailableMessage()), std::string::npos) << why(parsed);
    }
    // GTEST_SKIP returns from the test, so the command lines below are not tried where the parser
    // would refuse them. The loop above has run by then, and a failure in it still fails the test.
    GTEST_SKIP() << "this build has no OpenCASCADE: the CAD options are refused";
  }
  // No designation is given because the sections come from the table in w.txt. STL in capitals
  // must find the same format as stl.
  const ParsedArguments wing = parseArguments({"--wing", "w.txt", "-f", "STL", "--loft", "smooth",
                                               "--stl-tolerance", "0.0005", "--pivot", "0.3"});
  ASSERT_TRUE(wing.commandLine.has_value()) << why(wing);
  EXPECT_EQ(wing.commandLine->wingFile, "w.txt");
  EXPECT_EQ(wing.commandLine->cadFormat, cadFormatByName("stl"));
  EXPECT_EQ(wing.commandLine->cad.loft, LoftKind::Smooth);
  EXPECT_EQ(wing.commandLine->cad.stlTolerance, 0.0005f);
  EXPECT_EQ(wing.commandLine->placement.pivot, 0.3f);
  // The stations' sections are designations: the options of designations apply to them.
  const ParsedArguments designations =
      parseArguments({"--wing", "w.txt", "-f", "step", "--frame", "chord",
                      "--computational-points", "150", "--no-redistribution"});
  ASSERT_TRUE(designations.commandLine.has_value()) << why(designations);
  EXPECT_EQ(designations.commandLine->frame, Frame::Chord);
  // Without --wing, -f step writes a single section, and --chord and --rotate apply to it. With
  // --wing both are refused, because each station gives its own.
  const ParsedArguments section =
      parseArguments({"-f", "step", "--units", "in", "--chord", "2", "--rotate", "3", "2412"});
  ASSERT_TRUE(section.commandLine.has_value()) << why(section);
  EXPECT_EQ(section.commandLine->cadFormat, cadFormatByName("step"));
  EXPECT_EQ(section.commandLine->units, "in");
  // No --loft was given, and none is accepted without --wing, so ruled is the default.
  EXPECT_EQ(section.commandLine->cad.loft, LoftKind::Ruled);

  // --loft needs --wing, and --stl-tolerance needs -f stl as well. STL holds a solid and names no
  // unit, so it refuses a lone section and --units. A malformed value is reported before a
  // misplaced option: --loft curved without --wing is told about curved. The tolerance refuses 0
  // and 0.5, where 0.0005 was accepted above.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } refusals[] = {
      {{"--wing", "w.txt"}, "--wing lofts a solid: give -f step, -f iges or -f stl too"},
      {{"--wing", "", "-f", "step"}, "--wing: no file name was given"},
      {{"--loft", "ruled", "2412"}, "--loft is for --wing"},
      {{"-f", "step", "--loft", "smooth", "2412"}, "--loft is for --wing"},
      {{"--loft", "curved", "2412"}, "--loft: 'curved' is neither ruled nor smooth"},
      {{"--stl-tolerance", "0.001", "2412"}, "--stl-tolerance is for --wing with -f stl"},
      {{"--wing", "w", "-f", "step", "--stl-tolerance", "0.001"},
       "--stl-tolerance is for -f stl, not -f step"},
      {{"--wing", "w", "-f", "stl", "--stl-tolerance", "0"}, "--stl-tolerance: '0' is not a"},
      {{"--wing", "w", "-f", "stl", "--stl-tolerance", "0.5"}, "--stl-tolerance: '0.5' is not a"},
      {{"-f", "stl", "2412"}, "-f stl holds a solid: give --wing FILE (one section has no volume)"},
      {{"--wing", "w", "-f", "stl", "--units", "mm"}, "--units: an STL file names no unit"},
      {{"--wing", "w", "-f", "step", "2412"},
       "--wing takes its sections from the table: leave out '2412'"},
      {{"--wing", "w", "-f", "step", "--chord", "2"}, "--chord is given by each station of --wing"},
      {{"--wing", "w", "-f", "iges", "--rotate", "2"}, "--rotate is given by each station of"},
      {{"--wing", "w", "-f", "iges", "--offset", "1,2"}, "--offset is given by each station of"},
      {{"-f", "step", "--mach", "0.3", "2412"}, "--mach is not for -f step"},
      {{"-f", "iges", "--plot", "p.svg", "2412"}, "--plot is not for -f iges"},
      {{"--wing", "w", "-f", "step", "--summary"}, "--summary is not for -f step"},
      {{"-f", "step"}, "no designation or coordinate file was given"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ParsedArguments parsed = parseArguments(c.arguments);
    EXPECT_FALSE(parsed.commandLine.has_value());
    // For an accepted command line why gives an empty text, which fails this comparison, so no
    // ASSERT on the refusal is needed first.
    EXPECT_EQ(why(parsed).substr(0, c.error.size()), c.error);
  }
}

}  // namespace
}  // namespace kestrel
