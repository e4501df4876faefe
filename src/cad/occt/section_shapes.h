#pragma once
// The OpenCASCADE shapes of placed sections: the closed wire of a section, its planar face and
// the solid lofted through several. Each maker returns the shape or why it cannot be made.

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>
#include <string>
#include <vector>

#include "cad/cad_shapes.h"

namespace kestrel {

/// The section's points in space, from the upper trailing edge round the leading edge to the
/// lower trailing edge (the leading-edge point once).
std::vector<gp_Pnt> sectionLoop(const Surfaces& surfaces, float span, bool inSpan);

template <typename Shape>
struct Made {
  Shape shape;
  /// "" when the shape was made.
  std::string error;
};

/// The closed wire through the loop: one B-spline through every point, closed by a corner at
/// the trailing edge where both surfaces end at one point, by a line across it otherwise.
Made<TopoDS_Wire> sectionWire(const std::vector<gp_Pnt>& loop);

/// The planar face the wire bounds.
Made<TopoDS_Face> sectionFace(const TopoDS_Wire& wire);

/// The solid through the sections' wires, closed by the first and last sections' faces.
Made<TopoDS_Shape> loftSolid(const std::vector<SpanSection>& sections, LoftKind kind);

}  // namespace kestrel
