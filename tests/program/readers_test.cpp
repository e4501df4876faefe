// The newer formats read back by the programs they are for: Gmsh meshes its geometry, ezdxf
// opens and audits the drawing, Python's csv module reads the points, json.tool the
// properties, and parsers written from the published layouts read the Lednicer and OpenVSP
// files. Each file's points must be the Selig file's for the same arguments.

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

namespace fs = std::filesystem;

/// Debian's own Python, which has python3-ezdxf; not one earlier on the PATH.
constexpr const char* kPython = "/usr/bin/python3";

struct Point {
  double x = 0.0, y = 0.0;
  bool operator==(const Point&) const = default;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

/// The Selig file's seven decimals, against the double points a CSV or JSON file holds in full.
constexpr double kSeligRounding = 0.5e-7 + 1e-12;

void expectNear(const std::vector<Point>& a, const std::vector<Point>& b, double tolerance) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, tolerance) << i;
    EXPECT_NEAR(a[i].y, b[i].y, tolerance) << i;
  }
}

Point pointOf(const std::string& line) {
  Point p;
  std::istringstream(line) >> p.x >> p.y;
  return p;
}

/// Runs kestrel with the arguments and the format, writing `name`; fails the test if it fails.
void make(const std::string& folder, std::vector<std::string> arguments, const std::string& name) {
  arguments.insert(arguments.begin(), {"-q", "-o", name});
  const ProgramRun run = runCommand(arguments, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
}

/// The points of the Selig file for the same section, in its order.
std::vector<Point> seligPoints(const std::string& folder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-f", "selig"});
  make(folder, arguments, "reference.dat");
  std::vector<std::string> text = lines(readFile(folder + "/reference.dat"));
  std::vector<Point> points;
  for (std::size_t i = 1; i < text.size(); ++i) points.push_back(pointOf(text[i]));
  return points;
}

/// The Selig order from the two surfaces each given from the nose.
std::vector<Point> seligOrder(const std::vector<Point>& upper, const std::vector<Point>& lower) {
  std::vector<Point> points(upper.rbegin(), upper.rend());
  points.insert(points.end(), lower.begin() + 1, lower.end());
  return points;
}

const std::vector<std::string> kSection = {"--frame", "naca", "-n", "41", "2412"};

TEST(Readers, GmshMeshesTheGeometryWithItsBoundaryOnTheSection) {
  if (!installed("command -v gmsh")) GTEST_SKIP() << "gmsh is missing (Debian package gmsh)";
  const std::string folder = makeScratchFolder();
  const std::vector<Point> outline = seligPoints(folder, kSection);
  // The section itself, as finely as the nodes need: the file's points at 2,000 stations.
  const std::vector<Point> fine = seligPoints(folder, {"--frame", "naca", "-n", "2000", "2412"});
  const struct {
    const char* name;
    std::vector<std::string> options;
    bool meshed;
  } cases[] = {{"the default far field", {}, true},
               {"outline", {"--farfield", "none"}, false},
               {"circle", {"--farfield", "8"}, true},
               {"box", {"--farfield", "5", "--farfield-box"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"-f", "geo"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.insert(arguments.end(), kSection.begin(), kSection.end());
    make(folder, arguments, "wing.geo");
    const ToolRun gmsh = runTool(folder, "gmsh -2 wing.geo -format msh2 -o wing.msh");
    ASSERT_EQ(gmsh.exitCode, 0) << gmsh.output;
    EXPECT_EQ(gmsh.output.find("Error"), std::string::npos) << gmsh.output;

    // The nodes, the physical names, and the elements: lines of the section, triangles.
    std::istringstream mesh(readFile(folder + "/wing.msh"));
    std::map<long, Point> nodes;
    std::map<std::string, long> physical;
    std::vector<long> sectionNodes;
    std::size_t triangles = 0;
    for (std::string line; std::getline(mesh, line);) {
      if (line == "$PhysicalNames") {
        int count = 0;
        mesh >> count;
        for (int i = 0; i < count; ++i) {
          int dimension = 0;
          long tag = 0;
          std::string name;
          mesh >> dimension >> tag >> name;
          physical[name] = tag;
        }
      } else if (line == "$Nodes") {
        long count = 0;
        mesh >> count;
        for (long i = 0; i < count; ++i) {
          long id = 0;
          double z = 0;
          Point p;
          mesh >> id >> p.x >> p.y >> z;
          nodes[id] = p;
        }
      } else if (line == "$Elements") {
        long count = 0;
        mesh >> count;
        std::getline(mesh, line);
        for (long i = 0; i < count; ++i) {
          std::getline(mesh, line);
          std::istringstream element(line);
          long id = 0, type = 0, tags = 0, tag = 0;
          element >> id >> type >> tags >> tag;
          for (long t = 1; t < tags; ++t) element >> id;
          std::vector<long> ids;
          for (long n; element >> n;) ids.push_back(n);
          if (type == 1 && tag == physical["\"section\""]) {
            sectionNodes.insert(sectionNodes.end(), ids.begin(), ids.end());
          }
          if (type == 2) ++triangles;
        }
      }
    }
    ASSERT_TRUE(physical.contains("\"section\""));
    EXPECT_EQ(triangles > 0, c.meshed);
    // The mesh is at least as fine as the points, and every node lies on the section.
    EXPECT_GE(sectionNodes.size(), outline.size());
    double farthest = 0.0;
    for (long id : sectionNodes) {
      const Point p = nodes.at(id);
      double nearest = 1e9;
      for (std::size_t k = 0; k < fine.size(); ++k) {
        const Point a = fine[k], b = fine[(k + 1) % fine.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
        const double s = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(a.x + s * dx - p.x, a.y + s * dy - p.y));
      }
      farthest = std::max(farthest, nearest);
    }
    EXPECT_LT(farthest, 1e-4);
    // The trailing-edge points are nodes of the mesh.
    for (const Point end : {outline.front(), outline.back()}) {
      bool found = false;
      for (long id : sectionNodes) found = found || (std::fabs(nodes.at(id).x - end.x) < 1e-7 && std::fabs(nodes.at(id).y - end.y) < 1e-7);
      EXPECT_TRUE(found) << end.x << " " << end.y;
    }
  }
}

constexpr const char* kEzdxfScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
print("units", doc.header.get("$INSUNITS", -1))
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        print("closed", int(e.closed), "layer", e.dxf.layer)
        for x, y in e.get_points("xy"):
            print("vertex", repr(x), repr(y))
    elif e.dxftype() == "SPLINE":
        for p in e.fit_points:
            print("fit", repr(p[0]), repr(p[1]))
    elif e.dxftype() == "LINE":
        print("chord", e.dxf.layer, e.dxf.start[0], e.dxf.start[1], e.dxf.end[0], e.dxf.end[1])
)";

TEST(Readers, EzdxfOpensTheDrawingAuditsItCleanAndReadsThePoints) {
  if (!installed(std::string(kPython) + " -c 'import ezdxf'")) {
    GTEST_SKIP() << "ezdxf is missing (Debian package python3-ezdxf)";
  }
  const std::string folder = makeScratchFolder();
  writeTextFile(folder + "/read_dxf.py", kEzdxfScript);
  const std::vector<Point> outline = seligPoints(folder, kSection);
  std::vector<std::string> arguments = {"-f", "dxf", "--dxf-spline", "--units", "mm"};
  arguments.insert(arguments.end(), kSection.begin(), kSection.end());
  make(folder, arguments, "wing.dxf");
  const ToolRun ezdxf = runTool(folder, std::string(kPython) + " read_dxf.py wing.dxf");
  ASSERT_EQ(ezdxf.exitCode, 0) << ezdxf.output;
  std::vector<Point> vertices, fit;
  std::string chord;
  for (const std::string& line : lines(ezdxf.output)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    Point p;
    if (word == "vertex" || word == "fit") {
      words >> p.x >> p.y;
      (word == "vertex" ? vertices : fit).push_back(p);
    } else if (word == "chord") {
      chord = line;
    }
  }
  EXPECT_NE(ezdxf.output.find("errors 0\n"), std::string::npos) << ezdxf.output;
  EXPECT_NE(ezdxf.output.find("units 4\n"), std::string::npos) << ezdxf.output;
  EXPECT_NE(ezdxf.output.find("closed 1 layer OUTLINE\n"), std::string::npos) << ezdxf.output;
  EXPECT_EQ(chord, "chord CHORD 0.0 0.0 1.0 0.0");
  EXPECT_EQ(vertices, outline);
  EXPECT_EQ(fit, outline);
}

TEST(Readers, PythonsCsvModuleReadsTheSeligPoints) {
  if (!installed(std::string(kPython) + " -c 'import csv'")) GTEST_SKIP() << "no Python (Debian package python3)";
  const std::string folder = makeScratchFolder();
  const std::vector<Point> outline = seligPoints(folder, kSection);
  std::vector<std::string> arguments = {"-f", "csv", "--units", "in"};
  arguments.insert(arguments.end(), kSection.begin(), kSection.end());
  make(folder, arguments, "wing.csv");
  const ToolRun python = runTool(
      folder, std::string(kPython) +
                  " -c 'import csv; rows = list(csv.reader(open(\"wing.csv\", newline=\"\")));"
                  " print(\"|\".join(rows[0]));"
                  " [print(float(x), float(y), float(z)) for x, y, z in rows[1:]]'");
  ASSERT_EQ(python.exitCode, 0) << python.output;
  const std::vector<std::string> text = lines(python.output);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text[0], "x (in)|y (in)|z (in)");
  std::vector<Point> points;
  for (std::size_t i = 1; i < text.size(); ++i) {
    points.push_back(pointOf(text[i]));
    EXPECT_TRUE(text[i].ends_with(" 0.0")) << text[i];
  }
  expectNear(points, outline, kSeligRounding);
}

/// Reads `count` point lines from `at` on.
std::vector<Point> pointLines(const std::vector<std::string>& text, std::size_t at, std::size_t count) {
  std::vector<Point> points;
  for (std::size_t i = at; i < at + count && i < text.size(); ++i) points.push_back(pointOf(text[i]));
  return points;
}

TEST(Readers, LednicerParserReadsBothSurfacesFromTheNose) {
  const std::string folder = makeScratchFolder();
  const std::vector<Point> outline = seligPoints(folder, kSection);
  std::vector<std::string> arguments = {"-f", "lednicer"};
  arguments.insert(arguments.end(), kSection.begin(), kSection.end());
  make(folder, arguments, "wing.lednicer.dat");
  // The name; the counts of upper and lower points as numbers; a blank line; the upper
  // surface; a blank line; the lower surface.
  const std::vector<std::string> text = lines(readFile(folder + "/wing.lednicer.dat"));
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text[0], "NACA 2412");
  double upper = 0, lower = 0;
  std::istringstream(text[1]) >> upper >> lower;
  ASSERT_EQ(upper, 41.0);
  ASSERT_EQ(lower, 41.0);
  ASSERT_EQ(text.size(), 3u + 41 + 1 + 41);
  EXPECT_EQ(text[2], "");
  EXPECT_EQ(text[3 + 41], "");
  EXPECT_EQ(seligOrder(pointLines(text, 3, 41), pointLines(text, 3 + 41 + 1, 41)), outline);
}

TEST(Readers, OpenVspLayoutParserReadsTheAirfoil) {
  const std::string folder = makeScratchFolder();
  const std::vector<Point> outline = seligPoints(folder, kSection);
  std::vector<std::string> arguments = {"-f", "af"};
  arguments.insert(arguments.end(), kSection.begin(), kSection.end());
  make(folder, arguments, "wing.af");
  // OpenVSP's layout: a header line naming an airfoil file, the name, the symmetry flag, the
  // count of upper points and (without symmetry) of lower points, each number first on its
  // line; the upper surface from the nose; a blank line; the lower surface from the nose.
  const std::vector<std::string> text = lines(readFile(folder + "/wing.af"));
  ASSERT_GE(text.size(), 5u);
  EXPECT_NE(text[0].find("AIRFOIL FILE"), std::string::npos);
  EXPECT_EQ(text[1], "NACA 2412");
  int symmetrical = -1;
  std::size_t upper = 0, lower = 0;
  std::istringstream(text[2]) >> symmetrical;
  std::istringstream(text[3]) >> upper;
  std::istringstream(text[4]) >> lower;
  EXPECT_EQ(symmetrical, 0);
  ASSERT_EQ(upper, 41u);
  ASSERT_EQ(lower, 41u);
  ASSERT_EQ(text.size(), 5u + upper + 1 + lower);
  EXPECT_EQ(text[5 + upper], "");
  EXPECT_EQ(seligOrder(pointLines(text, 5, upper), pointLines(text, 5 + upper + 1, lower)), outline);
}

/// The properties file of a section, checked by json.tool and then read.
nlohmann::json properties(const std::string& folder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-f", "json"});
  make(folder, arguments, "wing.json");
  if (installed(std::string(kPython) + " -c 'import json'")) {
    const ToolRun tool = runTool(folder, std::string(kPython) + " -m json.tool wing.json");
    EXPECT_EQ(tool.exitCode, 0) << tool.output;
  }
  return nlohmann::json::parse(readFile(folder + "/wing.json"));
}

TEST(Readers, PropertiesAgainstClosedForms) {
  const std::string folder = makeScratchFolder();
  // 0012: the leading-edge radius 1.1019 t^2 and the area twice the integral of the law.
  const nlohmann::json symmetrical = properties(folder, {"--frame", "naca", "-n", "400", "0012"});
  const nlohmann::json& p = symmetrical["properties"];
  EXPECT_EQ(symmetrical["designation"], "NACA 0012");
  EXPECT_EQ(symmetrical["family"], "NACA 4-digit");
  EXPECT_EQ(symmetrical["digits"], nlohmann::json({0, 0, 12}));
  EXPECT_EQ(symmetrical["settings"]["frame"], "naca");
  EXPECT_EQ(symmetrical["settings"]["points"], 400);
  EXPECT_NEAR(p["leading_edge_radius"].get<double>(), 1.1019 * 0.0144, 2e-3 * 1.1019 * 0.0144);
  const double area = 10 * 0.12 * (0.2969 * 2 / 3 - 0.1260 / 2 - 0.3516 / 3 + 0.2843 / 4 - 0.1015 / 5);
  EXPECT_NEAR(p["area"].get<double>(), area, 1e-5);
  EXPECT_NEAR(p["thickness_ratio"].get<double>(), 0.12, 1e-4);
  EXPECT_NEAR(p["thickness_position"].get<double>(), 0.3, 2e-3);
  EXPECT_EQ(p["upper_points"], 400);
  EXPECT_FALSE(symmetrical.contains("upper"));

  // The biconvex arc: a sharp nose, the arcs' angle at the tail and two circular segments.
  // Its law stores the arc's height above the centre, about 4, as a float before taking the
  // chord's height off, so its ordinates carry some 5e-7 of rounding: 0.01 degree at the tail.
  const nlohmann::json arc = properties(folder, {"--frame", "naca", "-n", "301", "biconvex:0.06"});
  const double h = 0.03, radius = (h * h + 0.25) / (2 * h), half = std::asin(0.5 / radius);
  EXPECT_NEAR(arc["properties"]["leading_edge_radius"].get<double>(), 0.0, 1e-5);
  EXPECT_NEAR(arc["properties"]["area"].get<double>(), 2 * (radius * radius * half - 0.5 * (radius - h)), 1e-6);
  EXPECT_NEAR(arc["properties"]["trailing_edge_angle_degrees"].get<double>(),
              2 * std::atan(0.5 / (radius - h)) * 180 / 3.14159265358979, 0.02);

  // 2412: 2 % camber at 0.4; with --with-points the points are the Selig file's.
  const nlohmann::json cambered = properties(folder, {"--frame", "naca", "-n", "41", "--with-points", "2412"});
  EXPECT_NEAR(cambered["properties"]["max_camber"].get<double>(), 0.02, 3e-4);
  EXPECT_NEAR(cambered["properties"]["camber_position"].get<double>(), 0.4, 0.01);
  std::vector<Point> upper, lower;
  for (const auto& q : cambered["upper"]) upper.push_back({q[0].get<double>(), q[1].get<double>()});
  for (const auto& q : cambered["lower"]) lower.push_back({q[0].get<double>(), q[1].get<double>()});
  expectNear(seligOrder(upper, lower), seligPoints(folder, kSection), kSeligRounding);
}

TEST(Readers, SummaryLineStandsBesideTheReportForAnyFormat) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand({"--summary", "--frame", "naca", "-f", "ises", "0012"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')),
            "naca0012.ises.dat: NACA 0012, ises, 100 points per surface");
  EXPECT_NE(run.errors.find("\nNACA 0012: thickness 12.00 % at x/c 0.300, camber 0.00 %"),
            std::string::npos)
      << run.errors;
  const ProgramRun quiet = runCommand({"-q", "--summary", "-f", "selig", "-o", "w.dat", "2412"}, folder);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.errors;
  EXPECT_TRUE(quiet.errors.starts_with("NACA 2412: thickness ")) << quiet.errors;
  EXPECT_EQ(std::count(quiet.errors.begin(), quiet.errors.end(), '\n'), 1);
}

TEST(Readers, TheNewerFormatsFollowThePlacement) {
  const std::string folder = makeScratchFolder();
  // Scaled to 150 mm: the CSV holds the Selig file's points, the mesh size is a fiftieth of it.
  const std::vector<std::string> placed = {"--chord", "150", "-n", "41", "2412"};
  const std::vector<Point> outline = seligPoints(folder, placed);
  make(folder, {"-f", "csv", "--units", "mm", "--chord", "150", "-n", "41", "2412"}, "wing.csv");
  const std::vector<std::string> csv = lines(readFile(folder + "/wing.csv"));
  ASSERT_EQ(csv.size(), outline.size() + 1);
  std::vector<Point> points;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    std::string row = csv[i + 1];
    std::replace(row.begin(), row.end(), ',', ' ');
    points.push_back(pointOf(row));
  }
  expectNear(points, outline, kSeligRounding);
  make(folder, {"-f", "geo", "--chord", "150", "-n", "41", "2412"}, "wing.geo");
  // Mid-chord, where the points stand 6 mm apart, the size is the largest: 150 mm / 50.
  const std::string geometry = readFile(folder + "/wing.geo");
  EXPECT_NE(geometry.find(", 0, 3.0000000};"), std::string::npos) << geometry;
  EXPECT_EQ(geometry.find(", 0, 0.0200000};"), std::string::npos);

  // Turned and moved, the section measures as it did on the unit chord.
  const nlohmann::json unit = properties(folder, {"-n", "200", "2412"});
  const nlohmann::json turned =
      properties(folder, {"--chord", "150", "--rotate", "10", "--offset", "3,4", "-n", "200", "2412"});
  EXPECT_NEAR(turned["properties"]["chord"].get<double>(), 150.0, 1e-3);
  for (const char* name : {"thickness_ratio", "max_camber", "area"}) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(turned["properties"][name].get<double>(), unit["properties"][name].get<double>(), 2e-5);
  }
}


// Many sections in one HDF5 file, read back by h5py: the stacked points are the Selig files'
// points, each section named, its digits and properties in columns, the run's settings kept.
TEST(Readers, HdfFileHoldsEverySectionAsTheSeligFilesDo) {
  if (!installed(std::string(kPython) + " -c 'import h5py'")) {
    GTEST_SKIP() << "h5py is missing (Debian package python3-h5py)";
  }
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand({"-f", "hdf5", "-o", "all.h5", "--frame", "naca", "-n", "41",
                                     "0012", "2412", "23012", "16-212"}, folder);
  if (run.exitCode == 2 && run.errors.find("writes no HDF5") != std::string::npos) {
    GTEST_SKIP() << "built without HDF5 (Debian package libhdf5-dev)";
  }
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "all.h5: 4 sections, hdf5, 81 outline points each\n");
  writeTextFile(folder + "/read.py", R"(import sys, h5py
f = h5py.File(sys.argv[1], 'r')
p = f['points']
print(p.shape, f.attrs['frame'], f.attrs['points'])
for i in range(p.shape[0]):
    print(f['name'].asstr()[i], '|', f['family'].asstr()[i], '|', list(f['digits'][i][:4]))
    print(repr(float(f['properties/thickness'][i])))
    for x, y in p[i]:
        print(repr(float(x)), repr(float(y)))
)");
  const ToolRun h5py = runTool(folder, std::string(kPython) + " read.py all.h5");
  ASSERT_EQ(h5py.exitCode, 0) << h5py.output;
  const std::vector<std::string> shown = lines(h5py.output);
  ASSERT_EQ(shown.size(), 1 + 4 * (2 + 81u));
  EXPECT_EQ(shown[0], "(4, 81, 2) naca 41.0");
  const char* names[] = {"NACA 0012 | NACA 4-digit | [0.0, 0.0, 12.0, nan]",
                         "NACA 2412 | NACA 4-digit | [2.0, 4.0, 12.0, nan]",
                         "NACA 23012 | NACA 5-digit | [2.0, 3.0, 0.0, 12.0]",
                         "NACA 16-212 | NACA 16-series | [16.0, 2.0, 12.0, nan]"};
  const char* designations[] = {"0012", "2412", "23012", "16-212"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(designations[i]);
    const std::size_t first = 1 + i * 83;
    EXPECT_EQ(shown[first], names[i]);
    EXPECT_NEAR(std::stod(shown[first + 1]), 0.12, 2e-3);
    const std::vector<Point> selig =
        seligPoints(folder, {"--frame", "naca", "-n", "41", designations[i]});
    ASSERT_EQ(selig.size(), 81u);
    for (std::size_t k = 0; k < 81; ++k) {
      const Point stored = pointOf(shown[first + 2 + k]);
      // The Selig file rounds the double points to seven decimals; the dataset holds them as
      // floats (half a float's step below 1 is 3e-8).
      EXPECT_NEAR(stored.x, selig[k].x, kSeligRounding + 3e-8);
      EXPECT_NEAR(stored.y, selig[k].y, kSeligRounding + 3e-8);
    }
  }
}

TEST(Readers, HdfSweepsAndTheirRefusals) {
  const std::string folder = makeScratchFolder();
  const ProgramRun grid = runCommand({"-f", "hdf5", "-o", "grid.h5", "--compress", "--sweep",
                                      "4-digit m=0:2 p=4 t=10:12", "-n", "20"}, folder);
  if (grid.exitCode == 2 && grid.errors.find("writes no HDF5") != std::string::npos) {
    GTEST_SKIP() << "built without HDF5 (Debian package libhdf5-dev)";
  }
  ASSERT_EQ(grid.exitCode, 0) << grid.errors;
  EXPECT_EQ(grid.errors, "grid.h5: 9 sections, hdf5, 39 outline points each\n");
  if (installed(std::string(kPython) + " -c 'import h5py'")) {
    writeTextFile(folder + "/read.py", R"(import sys, h5py
f = h5py.File(sys.argv[1], 'r')
print(list(f['designation'].asstr()[:]), f['points'].compression, f.attrs['sweep'])
)");
    const ToolRun h5py = runTool(folder, std::string(kPython) + " read.py grid.h5");
    EXPECT_EQ(h5py.output,
              "['0410', '0411', '0412', '1410', '1411', '1412', '2410', '2411', '2412'] gzip "
              "4-digit m=0:2 p=4 t=10:12\n");
  }
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } refused[] = {
      {{"-f", "hdf5", "--plot", "a.svg", "2412"}, "--plot draws one section a file: not with -f hdf5"},
      {{"-f", "hdf5", "-o", "-", "2412"}, "--output -: an HDF5 file is not written to standard output"},
      {{"--compress", "2412"}, "--compress is for -f hdf5, not -f selig"},
      {{"-f", "hdf5", "--sample", "4-digit m=0:0.02 p=0.3:0.5 t=0.1:0.12"},
       "--sample draws --count N sections: give --count too"},
      {{"-f", "hdf5", "--sweep", "4-digit m=0:2 p=4 t=12", "2412"},
       "designations and a --sweep or --sample: give the one or the other"},
      {{"-f", "hdf5", "--sweep", "4-digit m=0:2 p=4 t=12", "--seed", "3"},
       "--count and --seed are for --sample, not --sweep"},
      {{"-f", "hdf5", "--sweep", "4-digit m=1:2 p=0 t=12"},
       "1012: no section can be computed for these digits"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = runCommand(c.arguments, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')), std::string("kestrel: ") + c.message);
  }
  // A sweep into files of their own: one a section, as if the designations had been typed.
  const ProgramRun files = runCommand({"-f", "selig", "-q", "-o", "out/", "--sample",
                                       "4-digit m=0.02:0.04 p=0.3:0.5 t=0.1:0.12", "--count",
                                       "3", "--seed", "5"}, folder);
  ASSERT_EQ(files.exitCode, 0) << files.errors;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder + "/out"), fs::directory_iterator()), 3);
}

/// The names of the files in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A grid into files of their own writes the files and report lines of its designations typed
// one after another, the family options taken by each; a grid's options are those of its
// designations, into files or into one dataset.
TEST(Readers, AGridWritesTheFilesOfItsDesignationsTyped) {
  const struct {
    std::vector<std::string> options;
    const char* grid;
    std::vector<std::string> designations;
  } cases[] = {
      {{"-f", "ises", "-n", "30"}, "4-digit m=0,2 p=4 t=9:10", {"0409", "0410", "2409", "2410"}},
      {{"--frame", "chord", "--mean-line-a", "0.8", "-n", "20"},
       "6-series s=3:4 l=2 t=12",
       {"63-212", "64-212"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grid);
    const std::string folder = makeScratchFolder();
    std::vector<std::string> grid = c.options, typed = c.options;
    grid.insert(grid.end(), {"-o", "out/", "--sweep", c.grid});
    typed.insert(typed.end(), {"-o", "typed/"});
    typed.insert(typed.end(), c.designations.begin(), c.designations.end());
    const ProgramRun fromGrid = runCommand(grid, folder);
    const ProgramRun fromTyped = runCommand(typed, folder);
    ASSERT_EQ(fromGrid.exitCode, 0) << fromGrid.errors;
    ASSERT_EQ(fromTyped.exitCode, 0) << fromTyped.errors;
    std::string reports = fromTyped.errors;
    for (std::size_t at = 0; (at = reports.find("typed/", at)) != std::string::npos;) {
      reports.replace(at, 6, "out/");
    }
    EXPECT_EQ(fromGrid.errors, reports);
    const std::vector<std::string> names = namesIn(folder + "/typed");
    ASSERT_EQ(names.size(), c.designations.size());
    EXPECT_EQ(namesIn(folder + "/out"), names);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      EXPECT_EQ(readFile(folder + "/out/" + name), readFile(folder + "/typed/" + name));
    }
    // The same grid into one dataset takes the same options (the format aside).
    std::vector<std::string> dataset{"-f", "hdf5", "-q", "-o", "all.h5", "--sweep", c.grid};
    for (std::size_t k = 0; k < c.options.size(); k += 2) {
      if (c.options[k] != "-f") dataset.insert(dataset.end(), {c.options[k], c.options[k + 1]});
    }
    const ProgramRun all = runCommand(dataset, folder);
    if (all.exitCode == 2 && all.errors.find("writes no HDF5") != std::string::npos) continue;
    EXPECT_EQ(all.exitCode, 0) << all.errors;
  }
}

}  // namespace
}  // namespace kestrel::testing
