/*
 * Lists the output formats as rows of names, questions and writer functions, and finds a row by
 * menu answer or by command-line name. Rows with the value 0 have no menu line, and of the two
 * searches only formatByName reaches them. The pointers returned lead into a static table and stay
 * valid while the program runs.
 */
#include "driver/format_table.h"

#include <cmath>

#include "driver/format_questions.h"
#include "writers/autocad_writer.h"
#include "writers/csv_writer.h"
#include "writers/dxf_writer.h"
#include "writers/eppler_geometry.h"
#include "writers/gmsh_writer.h"
#include "writers/ises_writer.h"
#include "writers/lednicer_writer.h"
#include "writers/led_writer.h"
#include "writers/loftsman_writer.h"
#include "writers/openvsp_writer.h"
#include "writers/properties_writer.h"
#include "writers/selig_writer.h"
#include "writers/vsaero_writer.h"
#include "writers/wibco_writer.h"

namespace kestrel {

const std::vector<FormatRow>& formatRows() {
  // LED must stay the first row, since formatForAnswer takes front() for an answer of 0.
  static const std::vector<FormatRow> rows = {
      {1, "led", "led", "                              1 - LED Format", nullptr, writeLed},
      {2, "ises", "dat", "                              2 - ISES Format", askIsesOptions,
       writeIses},
      {3, "eppler", "epp", "                              3 - Eppler Format", askEpplerOptions,
       writeEppler},
      {4, "wibco", "wib", "                              4 - WIBCO Format", nullptr, writeWibco},
      {5, "loftsman", "sd", "                              5 - Loftsman SD Format", nullptr,
       writeLoftsman},
      {6, "vsaero", "vsa", "                              6 - VSAERO Format", showVsaeroLine,
       writeVsaero},
      {7, "scr", "scr", "                              7 - AutoCAD SCR Format", checkScriptName,
       writeAutocadScript},
      {0, "selig", "dat", nullptr, nullptr, writeSelig},
      {0, "geo", "geo", nullptr, nullptr, writeGmshGeometry},
      {0, "af", "af", nullptr, nullptr, writeOpenVspAirfoil},
      {0, "dxf", "dxf", nullptr, nullptr, writeDxf},
      {0, "csv", "csv", nullptr, nullptr, writeCsv},
      {0, "lednicer", "lednicer.dat", nullptr, nullptr, writeLednicer},
      {0, "json", "json", nullptr, nullptr, writePropertiesJson},
  };
  return rows;
}

const FormatRow* formatForAnswer(float answer) {
  // By default nearbyint rounds a tie to the even number: an answer of 1.5 gives 2.5, then 2, and
  // so LED, while 2.5 gives 3.5, then 4, and so Eppler.
  const double selector = std::nearbyint(static_cast<double>(answer) + 1.0);
  if (selector == 1.0) return &formatRows().front();
  for (const FormatRow& row : formatRows()) {
    if (row.value != 0.0f && selector == static_cast<double>(row.value) + 1.0) return &row;
  }
  return nullptr;
}

const FormatRow* formatByName(std::string_view name) {
  for (const FormatRow& row : formatRows()) {
    if (name == row.name) return &row;
    // A one-character name is compared with the row's digit: for the value 2, '0' + 2 is '2',
    // which works for values up to 9. Without the test for 0, the name "0" would find the selig
    // row.
    if (row.value != 0.0f && name.size() == 1 && name[0] == static_cast<char>('0' + row.value)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace kestrel
