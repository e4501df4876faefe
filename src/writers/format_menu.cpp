/*
 * Runs the closing part of the dialogue: askOutputFile repeats its question until a file opens,
 * and chooseFormatAndWrite prints the menu, stores the answer in the workspace and hands
 * workspace, console and file to the chosen writer. The table in formatRows feeds both the printed
 * menu and writerForAnswer, so a row added there reaches both.
 */
#include "writers/format_menu.h"

#include <cmath>

#include "driver/questions.h"
#include "writers/autocad_writer.h"
#include "writers/eppler_writer.h"
#include "writers/ises_writer.h"
#include "writers/led_writer.h"
#include "writers/loftsman_writer.h"
#include "writers/vsaero_writer.h"
#include "writers/wibco_writer.h"

namespace kestrel {

const std::vector<FormatRow>& formatRows() {
  static const std::vector<FormatRow> rows = {
      {1, "                              1 - LED Format", writeLed},
      {2, "                              2 - ISES Format", writeIses},
      {3, "                              3 - Eppler Format", writeEppler},
      {4, "                              4 - WIBCO Format", writeWibco},
      {5, "                              5 - Loftsman SD Format", writeLoftsman},
      {6, "                              6 - VSAERO Format", writeVsaero},
      {7, "                              7 - AutoCAD SCR Format", writeAutocadScript},
  };
  return rows;
}

FormatWriter writerForAnswer(float answer) {
  // The shifted answer is rounded, ties going to even in the default mode: 1.5 becomes 2.5, then
  // 2, the LED row; 2.5 becomes 3.5, then 4, the Eppler row.
  const double selector = std::nearbyint(static_cast<double>(answer) + 1.0);
  // An answer of 0 lands here and takes the first row; a NaN equals no selector and ends in
  // nullptr.
  if (selector == 1.0) return formatRows().front().writer;
  for (const FormatRow& row : formatRows()) {
    if (selector == static_cast<double>(row.value) + 1.0) return row.writer;
  }
  return nullptr;
}

void askOutputFile(Console& console, OutputFile& file) {
  console.clearWindow();
  console.newLine();
  for (;;) {
    const std::string name = askText(console, " Enter The Filename For Output Of The Coordinates");
    std::string reason;
    if (file.open(name, reason)) return;
    reportRefusal(console,
                  " *** CANNOT CREATE FILE " + visibleName(name) + ": " + reason + " ***");
  }
}

void chooseFormatAndWrite(Workspace& w, Console& console, OutputFile& file) {
  console.newLine();
  console.newLine();
  console.writeLine("                 You Have The Following OUTPUT Format Options:");
  for (const FormatRow& row : formatRows()) console.writeLine(row.menuLine);
  w.outputFormat = askNumber(console, "                             Your Choice [1]", 1.0f);
  // With no writer, as for an answer of 9, nothing is written and the question is not repeated.
  if (FormatWriter writer = writerForAnswer(w.outputFormat)) writer(w, console, file);
}

}  // namespace kestrel
