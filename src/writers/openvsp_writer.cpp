#include "writers/openvsp_writer.h"

#include "writers/lednicer_writer.h"

namespace kestrel {

std::string writeOpenVspAirfoil(const FinishedSection& section, const FormatOptions&) {
  const std::string upper = std::to_string(section.surfaces.upperX.size());
  const std::string lower = std::to_string(section.surfaces.lowerX.size());
  // Both surfaces are always given, so the flag says "not symmetrical": a symmetrical file
  // would leave the lower surface to the reader.
  std::string text = "DEMO GEOM AIRFOIL FILE\n" + section.name + "\n" +
                     "0\tSym Flag (0 - No, 1 - Yes)\n" + upper + "\tNum Pnts Upper\n" + lower +
                     "\tNum Pnts Lower";
  appendSurfacesFromNose(text, section);
  return text;
}

}  // namespace kestrel
