#pragma once
// The CAD files read back by OpenCASCADE's own readers, and an STL file's triangles, for the
// tests of what the writers wrote.

#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>
#include <array>
#include <string>
#include <vector>

namespace kestrel::testing {

/// The shape of a STEP or IGES file, in millimetres; a null shape when it cannot be read.
TopoDS_Shape readStepFile(const std::string& path);
TopoDS_Shape readIgesFile(const std::string& path);

/// How many sub-shapes of the kind the shape holds.
int countOf(const TopoDS_Shape& shape, int kind);

double volumeOf(const TopoDS_Shape& shape);
double areaOf(const TopoDS_Shape& shape);
/// The tight bounding box of the exact geometry (not of a tessellation).
Bnd_Box boxOf(const TopoDS_Shape& shape);

using Triangle = std::array<std::array<float, 3>, 3>;

/// The triangles of a binary STL file; empty when the file is not one.
std::vector<Triangle> readBinaryStl(const std::string& path);

/// How many edges of the triangles are not shared by exactly two triangles running along it in
/// opposite directions (0 for a closed, consistently oriented surface).
int openOrMisorientedEdges(const std::vector<Triangle>& triangles);

/// The volume the triangles enclose (the divergence theorem over the tetrahedra to the origin).
double enclosedVolume(const std::vector<Triangle>& triangles);

}  // namespace kestrel::testing
