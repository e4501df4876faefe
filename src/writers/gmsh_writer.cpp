#include "writers/gmsh_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/numbers.h"

#include "surfaces/section_properties.h"
#include "writers/decimal_text.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

/// Elements round the far field.
constexpr double kFarfieldElements = 64.0;
/// The finest mesh size written: the coordinates' own last decimal.
constexpr double kFinestSize = 1e-7;

struct OutlinePoint {
  float x, y;
};

std::vector<OutlinePoint> outlinePoints(const Surfaces& s) {
  std::vector<OutlinePoint> points;
  points.reserve(outlineSize(s));
  forEachOutlinePoint(s, [&points](float x, float y) { points.push_back({x, y}); });
  // A closed trailing edge is one point: the loop's last line comes back to the first.
  if (points.size() > 2 && hasClosedTrailingEdge(s)) points.pop_back();
  return points;
}

double distance(OutlinePoint a, OutlinePoint b) {
  // Section coordinates are far from overflow, so the plain root serves (hypot is slower).
  const double dx = double{a.x} - b.x, dy = double{a.y} - b.y;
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

void appendPoint(std::string& text, std::size_t id, double x, double y, float size) {
  text += "Point(";
  appendNumber(text, id);
  text += ") = {";
  appendDecimal(text, toFloat(x));
  text += ", ";
  appendDecimal(text, toFloat(y));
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

/// The far field round the middle of the chord, from point and curve number `first` on: four
/// quarter circles about a centre point, or the four sides of a square.
void appendFarfield(std::string& text, std::size_t first, double centreX, double centreY,
                    double radius, bool box, float size) {
  const double corners[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  const double squares[4][2] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  for (std::size_t k = 0; k < 4; ++k) {
    const double* c = box ? squares[k] : corners[k];
    appendPoint(text, first + k, centreX + radius * c[0], centreY + radius * c[1], size);
  }
  const std::size_t centre = first + 4;
  if (!box) appendPoint(text, centre, centreX, centreY, size);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string from = std::to_string(first + k), to = std::to_string(first + (k + 1) % 4);
    text += (box ? "Line(" : "Circle(") + std::to_string(first + k) + ") = {" + from + ", " +
            (box ? "" : std::to_string(centre) + ", ") + to + "};\n";
  }
}

}  // namespace

std::string writeGmshGeometry(const FinishedSection& section, const FormatOptions& options) {
  const std::vector<OutlinePoint> points = outlinePoints(section.surfaces);
  const double chord = chordLength(section.surfaces);
  const double largest = options.mesh.size > 0.0f ? double{options.mesh.size} : chord / 50.0;
  const std::vector<float> sizes = meshSizes(points, largest);

  std::string text = "// " + section.name + ": the outline for Gmsh (gmsh -2)\n";
  if (!options.units.empty()) text += "// lengths in " + options.units + "\n";
  text += "SetFactory(\"Built-in\");\n";
  // A point's line is at most "Point(1999999) = {-0.1234567, -0.1234567, 0, 0.0200000};" and
  // its number in the spline ", 1999999".
  text.reserve(text.size() + points.size() * (60 + 9) + 2048 + kDecimalRoom);
  for (std::size_t i = 0; i < points.size(); ++i) {
    appendPoint(text, i + 1, points[i].x, points[i].y, sizes[i]);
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
    const Surfaces& s = section.surfaces;
    const double centreX =
        (s.upperX[0] + (double{s.upperX.back()} + s.lowerX.back()) / 2.0) / 2.0;
    const double centreY =
        (s.upperY[0] + (double{s.upperY.back()} + s.lowerY.back()) / 2.0) / 2.0;
    const double radius = options.mesh.farfield * chord;
    const float farSize = toFloat(std::max(largest, 2.0 * std::numbers::pi * radius / kFarfieldElements));
    appendFarfield(text, n + 1, centreX, centreY, radius, options.mesh.box, farSize);
    const std::string curves = idList(n + 1, n + 4);
    text += "Curve Loop(2) = {" + curves + "};\n";
    text += "Plane Surface(1) = {2, 1};\n";
    text += "Physical Curve(\"farfield\") = {" + curves + "};\n";
    text += "Physical Surface(\"fluid\") = {1};\n";
  }
  return text;
}

}  // namespace kestrel
