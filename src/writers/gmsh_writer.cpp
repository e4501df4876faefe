#include "writers/gmsh_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/numbers.h"

#include "surfaces/section_properties.h"
#include "writers/decimal_text.h"
#include "writers/field_check.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

/// Elements round the far field.
constexpr double kFarfieldElements = 64.0;
/// The finest mesh size written: the coordinates' own last decimal.
constexpr double kFinestSize = 1e-7;

/// A point as the file writes it: a float's value in single precision, a double's otherwise.
struct OutlinePoint {
  double x, y;
};

template <typename Real>
std::vector<OutlinePoint> outlinePoints(const BasicSurfaces<Real>& s) {
  std::vector<OutlinePoint> points;
  points.reserve(outlineSize(s));
  forEachOutlinePoint(s, [&points](Real x, Real y) { points.push_back({x, y}); });
  // A closed trailing edge is one point: the loop's last line comes back to the first.
  if (points.size() > 2 && hasClosedTrailingEdge(s)) points.pop_back();
  return points;
}

double distance(OutlinePoint a, OutlinePoint b) {
  // Section coordinates are far from overflow, so the plain root serves (hypot is slower).
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

/// The mesh size at each point: the largest size, or the local spacing of the points where
/// that is finer (at the nose and the trailing edge), so the mesh follows the points there.
std::vector<float> meshSizes(const std::vector<OutlinePoint>& p, double largest) {
  const std::size_t n = p.size();
  std::vector<float> sizes(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Each point's neighbours round the closed loop.
    const double before = distance(p[i], p[(i + n - 1) % n]);
    const double after = distance(p[i], p[(i + 1) % n]);
    const double spacing = (before + after) / 2.0;
    sizes[i] = toFloat(std::max(kFinestSize, spacing > 0.0 ? std::min(largest, spacing) : largest));
  }
  return sizes;
}

void appendNumber(std::string& text, std::size_t number) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

void appendPoint(std::string& text, std::size_t id, double x, double y, float size,
                 const CoordinateText& coordinates) {
  text += "Point(";
  appendNumber(text, id);
  text += ") = {";
  coordinates.append(text, x);
  text += ", ";
  coordinates.append(text, y);
  text += ", 0, ";
  appendDecimal(text, size);
  text += "};\n";
}

void appendIdList(std::string& text, std::size_t first, std::size_t last) {
  for (std::size_t id = first; id <= last; ++id) {
    if (id != first) text += ", ";
    appendNumber(text, id);
  }
}

std::string idList(std::size_t first, std::size_t last) {
  std::string list;
  appendIdList(list, first, last);
  return list;
}

/// The largest mesh size: the one asked for, or a fiftieth of the chord.
double largestSize(const FinishedSection& section, const FormatOptions& options) {
  return options.mesh.size > 0.0f ? double{options.mesh.size} : chordLength(section.surfaces) / 50.0;
}

/// The far field's points (four round a centre, the centre last for a circle) and its mesh
/// size, as the file writes them.
struct Farfield {
  std::vector<OutlinePoint> points;
  float size = 0.0f;
};

/// The far field round the middle of the chord: the ends of four quarter circles and their
/// centre, or the corners of a square.
template <typename Real>
Farfield farfieldAround(const BasicSurfaces<Real>& s, const FinishedSection& section,
                        const FormatOptions& options) {
  // The surfaces of a file's section may hold different counts: each ends at its own last.
  const double centreX =
      (s.upperX[0] + (double{s.upperX.back()} + s.lowerX.back()) / 2.0) / 2.0;
  const double centreY =
      (s.upperY[0] + (double{s.upperY.back()} + s.lowerY.back()) / 2.0) / 2.0;
  // The far field's length times the chord in the points' own number type (a float product
  // in single precision, as the dialogue's files were made).
  const double radius = options.mesh.farfield * static_cast<Real>(chordLength(s));
  const bool box = options.mesh.box;
  // Stored in the precision of the section's points.
  const auto stored = [](double value) -> double { return static_cast<Real>(value); };
  const double corners[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const double squares[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  Farfield farfield;
  for (std::size_t k = 0; k < 4; ++k) {
    const double* c = box ? squares[k] : corners[k];
    farfield.points.push_back({stored(centreX + radius * c[0]), stored(centreY + radius * c[1])});
  }
  if (!box) farfield.points.push_back({stored(centreX), stored(centreY)});
  farfield.size = toFloat(
      std::max(largestSize(section, options), 2.0 * std::numbers::pi * radius / kFarfieldElements));
  return farfield;
}

Farfield farfieldOf(const FinishedSection& section, const FormatOptions& options) {
  return section.precise ? farfieldAround(*section.precise, section, options)
                         : farfieldAround(section.surfaces, section, options);
}

/// The far field from point and curve number `first` on: four quarter circles about a centre
/// point, or the four sides of a square.
void appendFarfield(std::string& text, std::size_t first, const Farfield& farfield, bool box,
                    const CoordinateText& coordinates) {
  for (std::size_t k = 0; k < farfield.points.size(); ++k) {
    appendPoint(text, first + k, farfield.points[k].x, farfield.points[k].y, farfield.size,
                coordinates);
  }
  const std::size_t centre = first + 4;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string from = std::to_string(first + k), to = std::to_string(first + (k + 1) % 4);
    text += (box ? "Line(" : "Circle(") + std::to_string(first + k) + ") = {" + from + ", " +
            (box ? "" : std::to_string(centre) + ", ") + to + "};\n";
  }
}

}  // namespace

std::string gmshFieldProblem(const FinishedSection& section, const FormatOptions& options) {
  std::string problem = firstProblem(
      {decimalFieldProblem(section, options),
       fieldProblem("the mesh size", toFloat(largestSize(section, options)), kDecimalField)});
  if (!problem.empty() || !(options.mesh.farfield > 0.0f)) return problem;
  const Farfield farfield = farfieldOf(section, options);
  for (const OutlinePoint& point : farfield.points) {
    problem = firstProblem(
        {fieldProblem("the far-field x value", toFloat(point.x), kDecimalField),
         fieldProblem("the far-field y value", toFloat(point.y), kDecimalField)});
    if (!problem.empty()) return problem;
  }
  return fieldProblem("the far-field mesh size", farfield.size, kDecimalField);
}

std::string writeGmshGeometry(const FinishedSection& section, const FormatOptions& options) {
  const std::vector<OutlinePoint> points = section.precise ? outlinePoints(*section.precise)
                                                           : outlinePoints(section.surfaces);
  const CoordinateText coordinates = coordinateTextOf(section);
  const std::vector<float> sizes = meshSizes(points, largestSize(section, options));

  std::string text = "// " + section.name + ": the outline for Gmsh (gmsh -2)\n";
  if (!options.units.empty()) text += "// lengths in " + options.units + "\n";
  text += "SetFactory(\"Built-in\");\n";
  // A point's line is at most "Point(1999999) = {-0.1234567, -0.1234567, 0, 0.0200000};" and
  // its number in the spline ", 1999999".
  text.reserve(text.size() + points.size() * (60 + 9) + 2048 + kDecimalRoom);
  for (std::size_t i = 0; i < points.size(); ++i) {
    appendPoint(text, i + 1, points[i].x, points[i].y, sizes[i], coordinates);
  }
  // The spline runs smoothly round the nose; the line closes the loop at the trailing edge.
  const std::size_t n = points.size();
  text += "Spline(1) = {";
  appendIdList(text, 1, n);
  text += "};\n";
  text += "Line(2) = {" + std::to_string(n) + ", 1};\n";
  text += "Curve Loop(1) = {1, 2};\n";
  text += "Physical Curve(\"section\") = {1, 2};\n";
  if (options.mesh.farfield > 0.0f) {
    appendFarfield(text, n + 1, farfieldOf(section, options), options.mesh.box, coordinates);
    const std::string curves = idList(n + 1, n + 4);
    text += "Curve Loop(2) = {" + curves + "};\n";
    text += "Plane Surface(1) = {2, 1};\n";
    text += "Physical Curve(\"farfield\") = {" + curves + "};\n";
    text += "Physical Surface(\"fluid\") = {1};\n";
  }
  return text;
}

}  // namespace kestrel
