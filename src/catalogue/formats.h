#pragma once
// The output formats, one row each: the number, the name, the extension of the default file
// name, the writer, the rule a file name must keep, and which options the format takes. The
// dialogue's menu lines and questions stand beside them in dialogue/. A new format is one row
// here and its writer in writers/.

#include <cstddef>
#include <string_view>
#include <vector>

#include "writers/finished_section.h"

namespace kestrel {

/// A rule the name of a format's file must keep.
struct FileNameRule {
  /// Whether the name keeps it.
  bool (*accepts)(std::string_view name);
  /// The rule in words, for the message that refuses a name: "an AutoCAD script's name ...".
  const char* requirement;
};

struct FormatRow {
  /// The menu number, which the command line takes as well; 0 for a format without one.
  float value;
  /// The name the command line and the page take.
  const char* name;
  /// The extension of the default file name, without the point.
  const char* extension;
  FormatWriter writer;
  /// Whether every value fits the writer's fixed fields: "" or the first that does not.
  FieldCheck fieldProblem;
  /// The rule of the file's name, or nullptr for any name.
  const FileNameRule* fileNameRule = nullptr;
  /// The most points per surface the file's count field holds; 0 for no bound of its own.
  std::size_t mostPoints = 0;
  /// The options the writer reads: the ISES domain, the Eppler analysis cases, the mesh and
  /// far field, a spline in the drawing or the script, the unit, the points listed, and the
  /// frame and options the section was made with.
  bool takesIsesDomain = false;
  bool takesEpplerCases = false;
  bool takesMesh = false;
  bool takesDxfSpline = false;
  bool takesScriptSpline = false;
  bool takesUnits = false;
  bool takesPoints = false;
  bool takesSettings = false;
  /// Whether one file holds every section of the run (a dataset) rather than one file each;
  /// such a format has no text writer of its own.
  bool holdsManySections = false;
  /// Whether the writer takes surfaces of different point counts, as a file's section kept
  /// with its own points may have; the others write both surfaces at one count.
  bool takesUnequalSurfaces = false;
};

/// Every format, those with a number first in number order.
const std::vector<FormatRow>& formatRows();

/// The Selig format, which a request without a format is written in: the file XFOIL, XFLR5
/// and CAD importers take. (The dialogue's menu starts with LED; it has its own table.)
const FormatRow& defaultFormat();

/// The points per surface a request in the format has when no count is given: the default,
/// or the most the format's count field holds where that is fewer.
std::size_t defaultPointCount(const FormatRow& format);

/// The format of a name or number ("ises", "2"); nullptr for none.
const FormatRow* formatByName(std::string_view name);

/// The highest format number.
int lastFormatNumber();

/// Whether the format's rule, if it has one, accepts the name.
bool acceptsFileName(const FormatRow& format, std::string_view name);

}  // namespace kestrel
