// The CAD writers of a build without OpenCASCADE: they refuse, naming the packages that bring
// it. The command line refuses the CAD formats before it comes to them.
#include "cad/cad_formats.h"
#include "cad/cad_module.h"
#include "cad/cad_shapes.h"

namespace kestrel {

bool cadAvailable() {
  return false;
}

std::string cadLoadProblem() {
  return "";
}

std::string writeSectionCad(const Surfaces&, CadFormat, const CadOptions&, const std::string&) {
  return cadUnavailableMessage();
}

std::string writeWingCad(const std::vector<SpanSection>&, CadFormat, const CadOptions&,
                         const std::string&) {
  return cadUnavailableMessage();
}

}  // namespace kestrel
