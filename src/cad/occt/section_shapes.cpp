#include "cad/occt/section_shapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <algorithm>

namespace kestrel {
namespace {

/// The OpenCASCADE failure as a sentence's end.
std::string failureText(const Standard_Failure& failure) {
  const char* text = failure.GetMessageString();
  return text != nullptr && *text != '\0' ? std::string(": ") + text : "";
}

/// The least area a section may enclose, as a fraction of the square of its size: a section
/// thinner than this makes no face (0000, a flat plate).
constexpr double kLeastArea = 1e-9;

/// The area the closed polygon encloses, in whatever plane it lies (half the length of the sum
/// of the cross products of its consecutive corners).
double enclosedArea(const std::vector<gp_Pnt>& loop) {
  gp_XYZ twice(0.0, 0.0, 0.0);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    twice += loop[i].XYZ().Crossed(loop[(i + 1) % loop.size()].XYZ());
  }
  return twice.Modulus() / 2.0;
}

/// The square of the diagonal of the points' bounding box.
double squaredSize(const std::vector<gp_Pnt>& loop) {
  gp_XYZ low = loop.front().XYZ(), high = low;
  for (const gp_Pnt& p : loop) {
    low.SetCoord(std::min(low.X(), p.X()), std::min(low.Y(), p.Y()), std::min(low.Z(), p.Z()));
    high.SetCoord(std::max(high.X(), p.X()), std::max(high.Y(), p.Y()), std::max(high.Z(), p.Z()));
  }
  return (high - low).SquareModulus();
}

}  // namespace

std::vector<gp_Pnt> sectionLoop(const Surfaces& surfaces, float span, bool inSpan) {
  // A section's y is its height: z in a wing, y in the section's own plane.
  const auto point = [&](float x, float y) {
    return inSpan ? gp_Pnt(x, span, y) : gp_Pnt(x, y, 0.0);
  };
  std::vector<gp_Pnt> loop;
  const std::size_t n = surfaces.size();
  loop.reserve(2 * n);
  const auto add = [&](const gp_Pnt& p) {
    // The interpolation needs distinct consecutive points; a repeated one adds nothing.
    if (loop.empty() || loop.back().Distance(p) > Precision::Confusion()) loop.push_back(p);
  };
  for (std::size_t i = n; i-- > 0;) add(point(surfaces.upperX[i], surfaces.upperY[i]));
  for (std::size_t i = 1; i < n; ++i) add(point(surfaces.lowerX[i], surfaces.lowerY[i]));
  return loop;
}

Made<TopoDS_Wire> sectionWire(const std::vector<gp_Pnt>& loop) {
  if (loop.size() < 3 || enclosedArea(loop) <= kLeastArea * squaredSize(loop)) {
    return {{}, "its points enclose no area"};
  }
  try {
    const bool closed = loop.front().Distance(loop.back()) <= Precision::Confusion();
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, static_cast<int>(loop.size()));
    for (std::size_t i = 0; i < loop.size(); ++i) {
      points->SetValue(static_cast<int>(i) + 1, loop[i]);
    }
    // A closed trailing edge is one point: the curve ends where it starts, at a corner.
    if (closed) points->SetValue(points->Upper(), loop.front());
    GeomAPI_Interpolate interpolation(points, Standard_False, Precision::Confusion());
    interpolation.Perform();
    if (!interpolation.IsDone()) return {{}, "no B-spline passes through its points"};
    BRepBuilderAPI_MakeEdge curve(interpolation.Curve());
    if (!curve.IsDone()) return {{}, "its curve makes no edge"};
    BRepBuilderAPI_MakeWire wire(curve.Edge());
    if (!closed) {
      // The blunt trailing edge: a line from the lower surface's end to the upper's.
      const TopoDS_Edge& edge = curve.Edge();
      BRepBuilderAPI_MakeEdge across(TopExp::LastVertex(edge), TopExp::FirstVertex(edge));
      if (!across.IsDone()) return {{}, "its trailing edge makes no line"};
      wire.Add(across.Edge());
    }
    if (!wire.IsDone() || !wire.Wire().Closed()) return {{}, "its curve is not closed"};
    return {wire.Wire(), ""};
  } catch (const Standard_Failure& failure) {
    return {{}, "its curve cannot be made" + failureText(failure)};
  }
}

Made<TopoDS_Face> sectionFace(const TopoDS_Wire& wire) {
  try {
    BRepBuilderAPI_MakeFace face(wire, Standard_True);
    if (!face.IsDone()) return {{}, "its curve bounds no planar face"};
    return {face.Face(), ""};
  } catch (const Standard_Failure& failure) {
    return {{}, "its face cannot be made" + failureText(failure)};
  }
}

Made<TopoDS_Shape> loftSolid(const std::vector<SpanSection>& sections, LoftKind kind) {
  if (sections.size() < 2) return {{}, "a loft needs two sections or more"};
  BRepOffsetAPI_ThruSections loft(Standard_True, kind == LoftKind::Ruled);
  for (const SpanSection& section : sections) {
    Made<TopoDS_Wire> wire = sectionWire(sectionLoop(section.surfaces, section.span, true));
    if (!wire.error.empty()) return {{}, section.label + ": " + wire.error};
    loft.AddWire(wire.shape);
  }
  try {
    loft.Build();
  } catch (const Standard_Failure& failure) {
    return {{}, "the loft through the sections failed" + failureText(failure)};
  }
  if (!loft.IsDone()) return {{}, "the loft through the sections failed"};
  const TopoDS_Shape& solid = loft.Shape();
  if (solid.ShapeType() != TopAbs_SOLID || !BRepCheck_Analyzer(solid).IsValid()) {
    return {{}, "the loft through the sections is no valid solid"};
  }
  return {solid, ""};
}

}  // namespace kestrel
