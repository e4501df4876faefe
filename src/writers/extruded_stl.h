#pragma once
// The section's outline extruded straight along the span as a closed triangle mesh, written as
// binary STL: the page's solid for 3-D printing and quick CAD checks, made without a CAD kernel.
// The outline is closed across the trailing edge by a straight segment; the section lies in the
// x-y plane at z = 0 and the other end cap at z = span. Every facet faces outward and every
// edge is shared by exactly two facets. Binary STL holds 32-bit floats: the coordinates are
// those of the section's float points.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "writers/finished_section.h"

namespace kestrel {

/// The most points the outline may hold: the end caps are triangulated by ear clipping, whose
/// time grows with the square of the points.
inline constexpr std::size_t kMostExtrudedOutlinePoints = 20000;

using MeshPoint = std::array<double, 3>;

/// Three corners, counter-clockwise seen from outside.
using MeshTriangle = std::array<MeshPoint, 3>;

/// The closed mesh, or the reason there is none (too few distinct points, too many points, a
/// span that is not a positive finite length).
struct ExtrudedMesh {
  std::vector<MeshTriangle> triangles;
  std::string problem;
};

/// The triangles of the outline of the points extruded by `span` along z.
ExtrudedMesh extrudedMesh(const Surfaces& surfaces, double span);

/// The binary STL of the section extruded by `span` (in the section's units), or nothing with
/// the reason in `problem`.
std::optional<std::string> writeExtrudedStl(const FinishedSection& section, double span,
                                            std::string& problem);

}  // namespace kestrel
