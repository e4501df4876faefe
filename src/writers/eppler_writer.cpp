/*
 * Writes the coordinates before the dialogue's cards, since those finish with the closing "ENDE".
 */
#include "writers/eppler_writer.h"

#include "writers/eppler_cases.h"
#include "writers/eppler_geometry.h"

namespace kestrel {

void writeEppler(Workspace& w, Console& console, OutputFile& file) {
  writeEpplerGeometry(w, file);
  writeEpplerCases(w, console, file);
}

}  // namespace kestrel
