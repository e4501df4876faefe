/*
 * Reads CAD files back and measures them, so that tests can compare what was written with values
 * worked out independently. STEP and IGES files go through one shared reading routine and come out
 * as a shape, whose parts, volume, area and bounding box are then taken. Binary STL files become
 * plain triangles, whose closedness and volume are computed here without OpenCASCADE. The length
 * unit is a process-wide setting, so it is set again before each STEP or IGES read.
 */
#include "cad_read_back.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Reader.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Reader.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

namespace kestrel::testing {
namespace {

// Both readers offer the same calls, so one template serves them. The unit has to be set before
// the transfer, which scales the geometry to it. A failed read returns a null shape, which callers
// test with IsNull.
template <typename Reader>
TopoDS_Shape readWith(Reader& reader, const std::string& path) {
  // The writer leaves OpenCASCADE's unit at the file's: read back in millimetres.
  Interface_Static::SetCVal("xstep.cascade.unit", "MM");
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return {};
  reader.TransferRoots();
  return reader.OneShape();
}

}  // namespace

TopoDS_Shape readStepFile(const std::string& path) {
  STEPControl_Reader reader;
  return readWith(reader, path);
}

TopoDS_Shape readIgesFile(const std::string& path) {
  IGESControl_Reader reader;
  return readWith(reader, path);
}

int countOf(const TopoDS_Shape& shape, int kind) {
  int count = 0;
  // The explorer reaches a sub-shape once through each parent, so an edge shared by two faces
  // counts twice.
  for (TopExp_Explorer e(shape, static_cast<TopAbs_ShapeEnum>(kind)); e.More(); e.Next()) ++count;
  return count;
}

double volumeOf(const TopoDS_Shape& shape) {
  // The adaptive integration: the fixed Gauss points miss much of a ruled face between curves
  // of a few hundred knots.
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties, 1e-9, Standard_True);
  return properties.Mass();
}

double areaOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::SurfaceProperties(shape, properties, 1e-9);
  return properties.Mass();
}

Bnd_Box boxOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  // The two false flags ignore any triangulation and leave the shape's tolerances out of the box.
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  return box;
}

std::vector<Triangle> readBinaryStl(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 84) return {};
  std::uint32_t count = 0;
  std::memcpy(&count, bytes.data() + 80, 4);
  // The size must match exactly: 80 header bytes, 4 for the count and 50 a triangle, so two
  // triangles need 184. Widening the count first keeps the product from wrapping at 32 bits.
  if (bytes.size() != 84 + 50 * std::size_t{count}) return {};
  std::vector<Triangle> triangles(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Each record: the normal, three corners (12 floats in all), two bytes of attributes.
    std::memcpy(triangles[i].data(), bytes.data() + 84 + 50 * i + 12, 36);
  }
  return triangles;
}

int openOrMisorientedEdges(const std::vector<Triangle>& triangles) {
  using Corner = std::array<float, 3>;
  // Each directed edge once, and its reverse once: two triangles, opposite directions.
  std::map<std::pair<Corner, Corner>, int> directed;
  for (const Triangle& t : triangles) {
    // Corners are compared as exact floats, so neighbouring triangles must repeat the same
    // coordinates.
    for (int k = 0; k < 3; ++k) ++directed[{t[k], t[(k + 1) % 3]}];
  }
  int faults = 0;
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    // The result counts directed edges: a tetrahedron lacking one face gives 3, as three edges
    // have no reverse.
    if (count != 1 || reverse == directed.end() || reverse->second != 1) ++faults;
  }
  return faults;
}

double enclosedVolume(const std::vector<Triangle>& triangles) {
  double volume = 0.0;
  for (const Triangle& t : triangles) {
    const double ax = t[0][0], ay = t[0][1], az = t[0][2];
    const double bx = t[1][0], by = t[1][1], bz = t[1][2];
    const double cx = t[2][0], cy = t[2][1], cz = t[2][2];
    // Six times the tetrahedron's signed volume: corners (1,0,0), (0,1,0), (0,0,1) add 1, hence
    // 1/6 at the end. Triangles facing inward make the total negative.
    volume += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
  }
  return volume / 6.0;
}

}  // namespace kestrel::testing
