// The CAD writers through OpenCASCADE's own: STEP (AP214), IGES (its B-rep form) and STL
// (binary, of the shape's triangulation).
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StlAPI_Writer.hxx>
#include <algorithm>
#include <gp_Trsf.hxx>
#include <mutex>
#include <new>

#include "cad/cad_formats.h"
#include "cad/cad_module.h"
#include "cad/cad_shapes.h"
#include "cad/occt/section_shapes.h"

namespace kestrel {
namespace {

/// The angle between neighbouring triangles' normals the STL allows, in radians: fine enough
/// that the leading edge's curvature, not the angle, sets the triangles there.
constexpr double kStlAngle = 0.2;

/// OpenCASCADE prints its transfer statistics on standard output, where a file written to "-"
/// goes; its messages are dropped instead. Its writers' controllers are set up once.
void prepareOcct() {
  static std::once_flag once;
  std::call_once(once, [] {
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    STEPControl_Controller::Init();
    IGESControl_Controller::Init();
  });
}

/// The unit's name as STEP and IGES take it; millimetres where none is asked.
const char* unitName(const std::string& units) {
  if (units == "cm") return "CM";
  if (units == "m") return "M";
  if (units == "in") return "INCH";
  return "MM";
}

/// Millimetres in one unit.
double millimetresIn(const std::string& units) {
  if (units == "cm") return 10.0;
  if (units == "m") return 1000.0;
  if (units == "in") return 25.4;
  return 1.0;
}

std::string writeStep(const TopoDS_Shape& shape, const std::string& units,
                      const std::string& path) {
  // The numbers stay as they are: OpenCASCADE's own unit is made the file's, so no length is
  // converted.
  const char* unit = unitName(units);
  Interface_Static::SetCVal("xstep.cascade.unit", unit);
  Interface_Static::SetCVal("write.step.unit", unit);
  Interface_Static::SetCVal("write.step.schema", "AP214IS");
  STEPControl_Writer writer;
  if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone) {
    return "the shape cannot be put into STEP";
  }
  if (writer.Write(path.c_str()) != IFSelect_RetDone) return "the STEP writer failed";
  return "";
}

std::string writeIges(const TopoDS_Shape& shape, const std::string& units,
                      const std::string& path) {
  // The IGES writer takes the shape to be in millimetres whatever OpenCASCADE's unit is set to,
  // and converts it into the file's unit: the shape is scaled into millimetres first, so that
  // the file holds the numbers as they are.
  Interface_Static::SetCVal("xstep.cascade.unit", "MM");
  gp_Trsf toMillimetres;
  toMillimetres.SetScale(gp_Pnt(0.0, 0.0, 0.0), millimetresIn(units));
  const TopoDS_Shape inMillimetres = BRepBuilderAPI_Transform(shape, toMillimetres, true).Shape();
  // Mode 1: faces and solids as IGES B-rep entities (186), which CAD programs read as solids.
  IGESControl_Writer writer(unitName(units), 1);
  if (!writer.AddShape(inMillimetres)) return "the shape cannot be put into IGES";
  writer.ComputeModel();
  if (!writer.Write(path.c_str())) return "the IGES writer failed";
  return "";
}

std::string writeStl(const TopoDS_Shape& shape, double deflection, const std::string& path) {
  BRepMesh_IncrementalMesh mesh(shape, deflection, Standard_False, kStlAngle, Standard_True);
  if (!mesh.IsDone()) return "the solid cannot be tessellated";
  StlAPI_Writer writer;
  writer.ASCIIMode() = Standard_False;
  if (!writer.Write(shape, path.c_str())) return "the STL writer failed";
  return "";
}

/// The shape written in the format; "" or why not.
std::string writeShape(const TopoDS_Shape& shape, CadFormat format, const CadOptions& options,
                       double smallestChord, const std::string& path) {
  prepareOcct();
  try {
    switch (format) {
      case CadFormat::Step:
        return writeStep(shape, options.units, path);
      case CadFormat::Iges:
        return writeIges(shape, options.units, path);
      case CadFormat::Stl:
        return writeStl(shape, options.stlTolerance * smallestChord, path);
    }
  } catch (const Standard_Failure& failure) {
    return std::string("OpenCASCADE failed: ") + failure.GetMessageString();
  }
  return "unknown CAD format";
}

std::string writeSection(const Surfaces& section, CadFormat format, const CadOptions& options,
                         const std::string& path) {
  const Made<TopoDS_Wire> wire = sectionWire(sectionLoop(section, 0.0f, false));
  if (!wire.error.empty()) return "the section cannot be made: " + wire.error;
  const Made<TopoDS_Face> face = sectionFace(wire.shape);
  if (!face.error.empty()) return "the section cannot be made: " + face.error;
  return writeShape(face.shape, format, options, 1.0, path);
}

std::string writeWing(const std::vector<SpanSection>& sections, CadFormat format,
                      const CadOptions& options, const std::string& path) {
  prepareOcct();
  const Made<TopoDS_Shape> solid = loftSolid(sections, options.loft);
  if (!solid.error.empty()) return solid.error;
  float smallestChord = sections.front().chord;
  for (const SpanSection& section : sections)
    smallestChord = std::min(smallestChord, section.chord);
  return writeShape(solid.shape, format, options, smallestChord, path);
}

/// The writer with no exception leaving the module, whose C++ runtime is not the program's.
template <typename... Arguments>
std::string guarded(std::string (*write)(Arguments...), Arguments... arguments) {
  try {
    return write(arguments...);
  } catch (const std::bad_alloc&) {
    return "not enough memory for the CAD file";
  } catch (const Standard_Failure& failure) {
    return std::string("OpenCASCADE failed: ") + failure.GetMessageString();
  } catch (...) {
    return "the CAD file cannot be made";
  }
}

std::string guardedSection(const Surfaces& section, CadFormat format, const CadOptions& options,
                           const std::string& path) {
  return guarded<const Surfaces&, CadFormat, const CadOptions&, const std::string&>(
      writeSection, section, format, options, path);
}

std::string guardedWing(const std::vector<SpanSection>& sections, CadFormat format,
                        const CadOptions& options, const std::string& path) {
  return guarded<const std::vector<SpanSection>&, CadFormat, const CadOptions&, const std::string&>(
      writeWing, sections, format, options, path);
}

}  // namespace
}  // namespace kestrel

extern "C" const kestrel::CadWriters* kestrelCadWriters() {
  static const kestrel::CadWriters writers = {kestrel::guardedSection, kestrel::guardedWing};
  return &writers;
}

extern "C" std::uint64_t kestrelCadInterface() { return kestrel::kCadInterface; }
