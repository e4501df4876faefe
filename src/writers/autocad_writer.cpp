#include "writers/autocad_writer.h"

#include <string>

#include "driver/questions.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

constexpr const char* kPointPattern = "#.#######,#.#######";

/// Opens the name asked next in place of the refused one, which is left on disk as an empty
/// file when the run completes; a name that cannot be created is reported and asked again.
void replaceRefusedFile(Console& console, OutputFile& file) {
  reportRefusal(console, " ERROR: Output Filename Must Have A .SCR Extension");
  const std::string refusedName = file.name();
  for (;;) {
    const std::string name = askText(console, " Enter The Filename For Output Of The Coordinates");
    std::string reason;
    if (file.open(name, reason)) {
      file.leaveEmptyOnCommit(refusedName);
      return;
    }
    reportRefusal(console,
                  " *** CANNOT CREATE FILE " + visibleName(name) + ": " + reason + " ***");
  }
}

void writePolyline(OutputFile& file, const std::vector<float>& x, const std::vector<float>& y,
                   std::size_t n) {
  for (std::size_t i = 1; i <= n; ++i) file.writeLine(formatPattern(kPointPattern, {x[i], y[i]}));
}

}  // namespace

bool hasScriptExtension(std::string_view name) {
  const std::string_view last = name.size() > 3 ? name.substr(name.size() - 3) : name;
  return last == "SCR" || last == "scr";
}

void writeAutocadScript(Workspace& w, Console& console, OutputFile& file) {
  console.newLine();
  if (!hasScriptExtension(file.name())) replaceRefusedFile(console, file);

  file.writeLine("LIMITS OFF");
  file.writeLine("POINT 0,0");
  file.writeLine("LINE 0,0 1,0 ");
  file.writeLine("PLINE");
  const std::size_t n = toIndex(w.pointCount);
  writePolyline(file, w.upperX, w.upperY, n);
  file.writeLine(" PLINE");
  writePolyline(file, w.lowerX, w.lowerY, n);
  file.writeLine(" LIMITS ON");
}

}  // namespace kestrel
