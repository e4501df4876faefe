/*
 * Keeps the CAD formats in one fixed table that lookups scan, and words the refusal given when
 * OpenCASCADE cannot be used.
 */
#include "cad/cad_formats.h"

#include "cad/cad_module.h"

namespace kestrel {

const std::vector<CadFormatRow>& cadFormatRows() {
  static const std::vector<CadFormatRow> rows = {
      {CadFormat::Step, "step", "step", true, true},
      {CadFormat::Iges, "iges", "igs", true, true},
      {CadFormat::Stl, "stl", "stl", false, false},
  };
  return rows;
}

// Compares the whole name, case included: "iges" finds its row, its extension "igs" gives nullptr.
// The pointer leads into the static table, so it stays valid and is not the caller's to free.
const CadFormatRow* cadFormatByName(std::string_view name) {
  for (const CadFormatRow& row : cadFormatRows()) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

std::string cadUnavailableMessage() {
  // Empty after a successful load too, so the message fits only once cadAvailable() has returned
  // false.
  const std::string problem = cadLoadProblem();
  // A build with OpenCASCADE whose module is missing or broken needs the module again, not
  // the libraries' development packages.
  if (!problem.empty()) {
    return "STEP, IGES and STL are written with OpenCASCADE, which this run cannot load (" +
           problem + "): build the program again, or install it again";
  }
  return "STEP, IGES and STL are written with OpenCASCADE, which this build lacks: apt-get "
         "install libocct-foundation-dev libocct-modeling-data-dev "
         "libocct-modeling-algorithms-dev libocct-data-exchange-dev, then build again";
}

}  // namespace kestrel
