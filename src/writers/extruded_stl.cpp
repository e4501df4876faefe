#include "writers/extruded_stl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "writers/outline.h"

namespace kestrel {
namespace {

struct Point2 {
  double x, y;
  bool operator==(const Point2&) const = default;
};

/// Twice the signed area of the triangle a, b, c: positive when it turns counter-clockwise.
double turn(Point2 a, Point2 b, Point2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double signedArea(const std::vector<Point2>& polygon) {
  double twice = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point2 a = polygon[i];
    const Point2 b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2.0;
}

/// The outline as a counter-clockwise polygon without repeated consecutive points. Points
/// closer than a float's resolution at the outline's size count as one (two surfaces meeting a
/// hair apart at the nose, a closed trailing edge): apart, they would make facets whose turn
/// is lost in rounding.
std::vector<Point2> outlinePolygon(const Surfaces& surfaces) {
  std::vector<Point2> points;
  forEachOutlinePoint(surfaces, [&](float x, float y) { points.push_back({x, y}); });
  double size = 0.0;
  for (const Point2& p : points) size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
  const double resolution = size * 0x1p-23;
  const auto together = [&](Point2 a, Point2 b) {
    return std::fabs(a.x - b.x) <= resolution && std::fabs(a.y - b.y) <= resolution;
  };
  std::vector<Point2> polygon;
  for (const Point2& p : points) {
    if (polygon.empty() || !together(polygon.back(), p)) polygon.push_back(p);
  }
  while (polygon.size() > 1 && together(polygon.back(), polygon.front())) polygon.pop_back();
  if (signedArea(polygon) < 0.0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

/// Whether p lies inside the counter-clockwise triangle a, b, c or on its sides.
bool inTriangle(Point2 p, Point2 a, Point2 b, Point2 c) {
  return turn(a, b, p) >= 0.0 && turn(b, c, p) >= 0.0 && turn(c, a, p) >= 0.0;
}

/// Ear clipping of a simple counter-clockwise polygon: each triangle as three indices into it,
/// counter-clockwise. Only the reflex corners can lie inside an ear, and a corner once convex
/// stays so as ears are cut, so the containment test runs over the reflex corners alone.
std::vector<std::array<std::size_t, 3>> triangulate(const std::vector<Point2>& p) {
  const std::size_t n = p.size();
  std::vector<std::size_t> prev(n), next(n);
  for (std::size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  std::vector<bool> removed(n, false), reflex(n, false);
  std::vector<std::size_t> reflexCorners;
  const auto convex = [&](std::size_t i) { return turn(p[prev[i]], p[i], p[next[i]]) > 0.0; };
  for (std::size_t i = 0; i < n; ++i) {
    if (!convex(i)) {
      reflex[i] = true;
      reflexCorners.push_back(i);
    }
  }
  const auto isEar = [&](std::size_t i) {
    if (reflex[i]) return false;
    const std::size_t a = prev[i], c = next[i];
    for (std::size_t r : reflexCorners) {
      if (removed[r] || !reflex[r] || r == a || r == c) continue;
      // A corner at the same place as one of the ear's (an outline touching itself) is no
      // obstacle to it.
      if (p[r] == p[a] || p[r] == p[i] || p[r] == p[c]) continue;
      if (inTriangle(p[r], p[a], p[i], p[c])) return false;
    }
    return true;
  };

  std::vector<std::array<std::size_t, 3>> triangles;
  triangles.reserve(n - 2);
  std::size_t remaining = n, i = 0, tried = 0, cut = 0;
  while (remaining > 3) {
    const bool stuck = tried == remaining;
    if (stuck) {
      // No ear in a whole round: the outline is not simple within the rounding of its points.
      // Cutting the most convex corner keeps the mesh closed.
      std::size_t best = i;
      for (std::size_t k = next[i]; k != i; k = next[k]) {
        if (turn(p[prev[k]], p[k], p[next[k]]) > turn(p[prev[best]], p[best], p[next[best]])) best = k;
      }
      i = best;
    }
    if (!stuck && !isEar(i)) {
      i = next[i];
      ++tried;
      continue;
    }
    const std::size_t a = prev[i], c = next[i];
    triangles.push_back({a, i, c});
    removed[i] = true;
    next[a] = c;
    prev[c] = a;
    --remaining;
    for (std::size_t k : {a, c}) {
      if (reflex[k] && convex(k)) reflex[k] = false;
    }
    if (++cut % 256 == 0) {
      std::erase_if(reflexCorners, [&](std::size_t r) { return removed[r] || !reflex[r]; });
    }
    i = a;
    tried = 0;
  }
  triangles.push_back({prev[i], i, next[i]});
  return triangles;
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((value >> (8 * b)) & 0xffu));
}

void appendFloat(std::string& out, double value) {
  // The bits of the float, copied: the page's standard library has no std::bit_cast.
  const float single = static_cast<float>(value);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &single, sizeof bits);
  appendLittleEndian(out, bits, 4);
}

/// The unit normal of a counter-clockwise triangle.
MeshPoint normalOf(const MeshTriangle& t) {
  const MeshPoint u{t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
  const MeshPoint v{t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
  MeshPoint n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double size = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (size > 0.0) {
    for (double& c : n) c /= size;
  }
  return n;
}

}  // namespace

ExtrudedMesh extrudedMesh(const Surfaces& surfaces, double span) {
  ExtrudedMesh mesh;
  // The far cap stands where the file can put it: at the span as a float.
  const double z = static_cast<float>(span);
  if (!std::isfinite(span) || !(z > 0.0)) {
    mesh.problem = "the span must be a positive length";
    return mesh;
  }
  const std::vector<Point2> polygon = outlinePolygon(surfaces);
  if (polygon.size() > kMostExtrudedOutlinePoints) {
    mesh.problem = "the outline holds " + std::to_string(polygon.size()) +
                   " points; an extruded solid is made of at most " +
                   std::to_string(kMostExtrudedOutlinePoints);
    return mesh;
  }
  if (polygon.size() < 3 || signedArea(polygon) == 0.0) {
    mesh.problem = "the outline encloses no area";
    return mesh;
  }
  const auto at = [&](std::size_t i, double height) -> MeshPoint {
    return {polygon[i].x, polygon[i].y, height};
  };
  const std::size_t n = polygon.size();
  mesh.triangles.reserve(4 * n);
  // The side walls: two triangles for each side of the outline, facing away from the inside,
  // which lies to the left of a counter-clockwise side.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    mesh.triangles.push_back({at(i, 0.0), at(j, 0.0), at(j, z)});
    mesh.triangles.push_back({at(i, 0.0), at(j, z), at(i, z)});
  }
  // The end caps: the near one faces -z, so its triangles turn the other way.
  for (const auto& [a, b, c] : triangulate(polygon)) {
    mesh.triangles.push_back({at(a, 0.0), at(c, 0.0), at(b, 0.0)});
    mesh.triangles.push_back({at(a, z), at(b, z), at(c, z)});
  }
  return mesh;
}

std::optional<std::string> writeExtrudedStl(const FinishedSection& section, double span,
                                            std::string& problem) {
  const ExtrudedMesh mesh = extrudedMesh(section.surfaces, span);
  if (!mesh.problem.empty()) {
    problem = mesh.problem;
    return std::nullopt;
  }
  // The header must not begin with "solid", which readers take for the text form.
  std::string header =
      "Binary STL: " + (section.name.empty() ? std::string("a section") : section.name) + " extruded";
  header.resize(80, ' ');
  std::string out = header;
  out.reserve(84 + 50 * mesh.triangles.size());
  appendLittleEndian(out, static_cast<std::uint32_t>(mesh.triangles.size()), 4);
  for (const MeshTriangle& t : mesh.triangles) {
    for (double c : normalOf(t)) appendFloat(out, c);
    for (const MeshPoint& corner : t) {
      for (double c : corner) appendFloat(out, c);
    }
    appendLittleEndian(out, 0, 2);
  }
  return out;
}

}  // namespace kestrel
