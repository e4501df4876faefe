/*
 * Describes the output formats as a table of writers, field checks, limits and option flags, and
 * answers questions from it: which row a name or menu digit selects, how many points to use by
 * default, and whether a file name is allowed. Rows with a non-zero value can be chosen by that
 * number as well as by name, those with 0 by name alone. A point limit or file name rule left out
 * of a row means no restriction.
 */
#include "catalogue/formats.h"

#include "catalogue/defaults.h"

#include "writers/autocad_writer.h"
#include "writers/csv_writer.h"
#include "writers/decimal_text.h"
#include "writers/dxf_writer.h"
#include "writers/gmsh_writer.h"
#include "writers/lednicer_writer.h"
#include "writers/openvsp_writer.h"
#include "writers/properties_writer.h"
#include "writers/eppler_geometry.h"
#include "writers/ises_writer.h"
#include "writers/led_writer.h"
#include "writers/loftsman_writer.h"
#include "writers/selig_writer.h"
#include "writers/vsaero_writer.h"
#include "writers/wibco_writer.h"

namespace kestrel {
namespace {

// The scr row keeps the address of this object, so it must outlive the table; at namespace scope
// it does.
constexpr FileNameRule kScriptName = {hasScriptExtension,
                                      "an AutoCAD script's name must end in SCR or scr"};

/// The most points a surface may have where the file writes their count in two digits.
constexpr std::size_t kTwoDigitCount = 99;

/// The writer of a format whose file is made apart from the texts (one file of every section).
std::string writeNothing(const FinishedSection&, const FormatOptions&) { return ""; }

/// The field check of a format that keeps every number as the engine holds it.
std::string holdsEveryValue(const FinishedSection&, const FormatOptions&) { return ""; }

}  // namespace

const std::vector<FormatRow>& formatRows() {
  // The hdf5 row has a writer that returns empty text where a null pointer might be expected, so
  // calling it is harmless but yields no file content. A row that sets mostPoints also lowers its
  // default point count.
  static const std::vector<FormatRow> rows = {
      {.value = 1, .name = "led", .extension = "led", .writer = writeLed,
       .fieldProblem = ledFieldProblem},
      {.value = 2, .name = "ises", .extension = "ises.dat", .writer = writeIses,
       .fieldProblem = isesFieldProblem, .takesIsesDomain = true},
      {.value = 3, .name = "eppler", .extension = "epp", .writer = writeEppler,
       .fieldProblem = epplerFieldProblem, .mostPoints = kTwoDigitCount, .takesEpplerCases = true},
      {.value = 4, .name = "wibco", .extension = "wib", .writer = writeWibco,
       .fieldProblem = wibcoFieldProblem, .mostPoints = kTwoDigitCount},
      {.value = 5, .name = "loftsman", .extension = "sd", .writer = writeLoftsman,
       .fieldProblem = loftsmanFieldProblem},
      {.value = 6, .name = "vsaero", .extension = "vsa", .writer = writeVsaero,
       .fieldProblem = vsaeroFieldProblem},
      {.value = 7, .name = "scr", .extension = "scr", .writer = writeAutocadScript,
       .fieldProblem = autocadFieldProblem, .fileNameRule = &kScriptName,
       .takesScriptSpline = true, .takesUnequalSurfaces = true},
      {.value = 0, .name = "selig", .extension = "dat", .writer = writeSelig,
       .fieldProblem = seligFieldProblem, .takesUnequalSurfaces = true},
      {.value = 0, .name = "geo", .extension = "geo", .writer = writeGmshGeometry,
       .fieldProblem = gmshFieldProblem, .takesMesh = true, .takesUnits = true,
       .takesUnequalSurfaces = true},
      {.value = 0, .name = "af", .extension = "af", .writer = writeOpenVspAirfoil,
       .fieldProblem = decimalFieldProblem, .takesUnequalSurfaces = true},
      {.value = 0, .name = "dxf", .extension = "dxf", .writer = writeDxf,
       .fieldProblem = decimalFieldProblem, .takesDxfSpline = true, .takesUnits = true,
       .takesUnequalSurfaces = true},
      {.value = 0, .name = "csv", .extension = "csv", .writer = writeCsv,
       .fieldProblem = decimalFieldProblem, .takesUnits = true, .takesUnequalSurfaces = true},
      {.value = 0, .name = "lednicer", .extension = "lednicer.dat", .writer = writeLednicer,
       .fieldProblem = decimalFieldProblem, .takesUnequalSurfaces = true},
      {.value = 0, .name = "json", .extension = "json", .writer = writePropertiesJson,
       .fieldProblem = shortestFieldProblem, .takesUnits = true, .takesPoints = true,
       .takesSettings = true, .takesUnequalSurfaces = true},
      {.value = 0, .name = "hdf5", .extension = "h5", .writer = writeNothing,
       .fieldProblem = holdsEveryValue, .takesSettings = true, .holdsManySections = true},
  };
  return rows;
}

// Dereferences the lookup without a test, so the table must keep a row named exactly "selig".
const FormatRow& defaultFormat() { return *formatByName("selig"); }

std::size_t defaultPointCount(const FormatRow& format) {
  // Takes the smaller of the format's limit and the general default. The test for 0 is needed
  // because 0 stands for no limit and would otherwise give a count of no points.
  return format.mostPoints != 0 && format.mostPoints < kDefaultPointCount ? format.mostPoints
                                                                          : kDefaultPointCount;
}

const FormatRow* formatByName(std::string_view name) {
  for (const FormatRow& row : formatRows()) {
    // The comparison is exact, so "LED" finds nothing.
    if (name == row.name) return &row;
    // '0' + 7 gives '7', the scr row. The non-zero test keeps "0" from picking selig, the first
    // row numbered 0. One character is compared, so a row numbered 10 or more could not be reached
    // by its number.
    if (row.value != 0.0f && name.size() == 1 && name[0] == static_cast<char>('0' + row.value)) {
      return &row;
    }
  }
  return nullptr;
}

int lastFormatNumber() {
  float last = 0.0f;
  // Searches for the maximum because the table ends with rows numbered 0; the result is 7.
  for (const FormatRow& row : formatRows()) last = row.value > last ? row.value : last;
  return static_cast<int>(last);
}

bool acceptsFileName(const FormatRow& format, std::string_view name) {
  return format.fileNameRule == nullptr || format.fileNameRule->accepts(name);
}

}  // namespace kestrel
