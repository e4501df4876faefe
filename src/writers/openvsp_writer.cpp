#include "writers/openvsp_writer.h"

#include "writers/lednicer_writer.h"

namespace kestrel {

std::string writeOpenVspAirfoil(const FinishedSection& section, const FormatOptions&) {
  const std::string count = std::to_string(section.surfaces.size());
  // Both surfaces are always given, so the flag says "not symmetrical": a symmetrical file
  // would leave the lower surface to the reader.
  std::string text = "DEMO GEOM AIRFOIL FILE\n" + section.name + "\n" +
                     "0\tSym Flag (0 - No, 1 - Yes)\n" + count + "\tNum Pnts Upper\n" + count +
                     "\tNum Pnts Lower";
  appendSurfacesFromNose(text, section.surfaces);
  return text;
}

}  // namespace kestrel
