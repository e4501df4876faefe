/*
 * Lists the output formats of the menu with their extra questions, and turns a numeric menu answer
 * into one of these rows.
 */
#include "dialogue/format_table.h"

#include <cmath>

#include "dialogue/format_questions.h"

namespace kestrel {

const std::vector<FormatDialogueRow>& formatDialogueRows() {
  // Dereferenced unchecked: each name below must exist in the catalogue.
  const auto format = [](const char* name) -> const FormatRow& { return *formatByName(name); };
  static const std::vector<FormatDialogueRow> rows = {
      {format("led"), "                              1 - LED Format", nullptr},
      {format("ises"), "                              2 - ISES Format", askIsesOptions},
      {format("eppler"), "                              3 - Eppler Format", askEpplerOptions},
      {format("wibco"), "                              4 - WIBCO Format", nullptr},
      {format("loftsman"), "                              5 - Loftsman SD Format", nullptr},
      {format("vsaero"), "                              6 - VSAERO Format", showVsaeroLine},
      {format("scr"), "                              7 - AutoCAD SCR Format", checkScriptName},
  };
  return rows;
}

const FormatDialogueRow* formatForAnswer(float answer) {
  // Halves go to the even number in the default rounding mode: 1.5 becomes 2.5 and then 2, which
  // is format 1, while 2.5 becomes 3.5 and then 4, which is format 3.
  const double selector = std::nearbyint(static_cast<double>(answer) + 1.0);
  if (selector == 1.0) return &formatDialogueRows().front();
  for (const FormatDialogueRow& row : formatDialogueRows()) {
    if (selector == static_cast<double>(row.format.value) + 1.0) return &row;
  }
  // A NaN answer also ends here, since it equals no selector.
  return nullptr;
}

}  // namespace kestrel
