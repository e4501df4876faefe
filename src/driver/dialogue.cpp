/*
 * Runs the dialogue from the title screen to the written file. Answers and results collect in one
 * Workspace, which is handed on from the questions to the station code, the generator, the preview
 * and the writer. The order matters: limits, allocation, family and spacing, stations, then the
 * generator and the surfaces. A family number without a generator leads back to the limits
 * question, while digits that give no section repeat only the generator.
 */
#include "driver/dialogue.h"

#include <cmath>

#include "driver/family_table.h"
#include "driver/limits_dialogue.h"
#include "driver/questions.h"
#include "preview/plot_section.h"
#include "stations/distributions.h"
#include "stations/station_input.h"
#include "surfaces/surface_construction.h"
#include "writers/format_menu.h"
#include "writers/number_format.h"
#include "files/output_file.h"

namespace kestrel {
namespace {

// The printed numbers are the values produceStations compares with, so both must change together.
const char* const kSpacingMenu[] = {
    "     1 - Equal Spacing",
    "     2 - Half Cosine With Smaller Increments Near 0",
    "     3 - Half Cosine With Smaller Increments Near 1",
    "     4 - Full Cosine",
    "     5 - Read X/C Values From A File",
    "     6 - Manual Entry Of X/C Values",
};

void setUpScreen(Console& console) {
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.hideKeyLine();
  console.setWindow(1, 25);
  console.clearWindow();
  console.locate(2, 14);
  console.setColours(Colour::Black, Colour::LightGrey);
  console.write(formatPattern(" THE KESTREL v#.# ", {kProgramVersion}));
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.newLine();
  console.newLine();
  console.newLine();
}

void askReset(Workspace& w, Console& console) {
  const std::string answer =
      askText(console, " Do You Want To Reset Constants Used In The Program (Y/N)[N]");
  if (answer == "y" || answer == "Y") runLimitsDialogue(w.limits, console);
}

void askFamilyAndSpacing(Workspace& w, Console& console) {
  console.newLine();
  console.writeLine(" You Have The Following Options:");
  for (const FamilyRow& row : familyRows()) console.writeLine(row.menuLine);
  console.newLine();
  // An empty answer or 0 becomes 1. The number is not checked here; runDialogue looks up its
  // generator after the stations are made.
  w.sectionFamily = askNumber(console, " Your Choice [1]", 1.0f);

  console.newLine();
  console.writeLine(" You Have The Following Options For Coordinate Spacing:");
  for (const char* line : kSpacingMenu) console.writeLine(line);
  console.newLine();
  w.stationSpacing = askNumber(console, " Your Choice [4]", 4.0f);
}

void produceStations(Workspace& w, Console& console) {
  // 5 and 6 are matched exactly, and anything below 5 takes the generated branch, so 4.5 also asks
  // for a point count.
  if (w.stationSpacing == 6.0f) {
    enterStationsManually(w, console);
  } else if (w.stationSpacing == 5.0f) {
    readStationsFromFile(w, console);
  } else if (w.stationSpacing < 5.0f) {
    console.clearWindow();
    console.newLine();
    w.pointCount = askPointCount(w, console, " How Many Points Do You Want Generated");
    distributeStations(w);
  }
  computeComputationalStations(w);
}

void askPreview(Workspace& w, Console& console) {
  console.clearWindow();
  console.locate(12, 18);
  const std::string view = askText(console, " Would You Like To View The Airfoil (Y/N)[Y]");
  // Only N leaves; an empty answer or any other text goes on to the preview.
  if (view == "N" || view == "n") return;
  console.locate(14, 18);
  const std::string connect = askText(console, " Connect Points With Lines (Y/N)[N]");
  // The default is the other way round here: an empty answer or N gives "N", and other text, such
  // as X, gives "Y".
  w.connectPoints = (connect.empty() || connect == "n" || connect == "N") ? "N" : "Y";
  plotSection(w, console);
}

}  // namespace

void startUp(Workspace& w) {
  w.limits = ProgramLimits{};
  // atan(1) is a quarter of pi; the product is formed in double and rounded once to float.
  w.pi = static_cast<float>(4.0 * std::atan(1.0));
}

std::string buildSectionTitle(const std::string& designation) {
  return "NACA " + designation + " AIRFOIL";
}

std::string runDialogue(Workspace& w, Console& console) {
  setUpScreen(console);
  SectionGenerator generator = nullptr;
  while (generator == nullptr) {
    // In the first pass, rows 5 to 24 leave the title in row 2 standing while the options are
    // asked.
    console.setWindow(5, 24);
    askReset(w, console);
    // Comes after askReset, which may have changed the limits, and runs again in every pass.
    allocateWorkspace(w);
    askFamilyAndSpacing(w, console);
    console.setWindow(1, 24);
    console.clearWindow();
    console.newLine();
    produceStations(w, console);
    console.clearWindow();
    console.newLine();
    generator = generatorForFamily(w.sectionFamily);
  }
  // The generators take unusual digits as typed; digits that give no finite section at all
  // are refused here, for every family alike, and the designation is asked again.
  generator(w, console);
  while (!constructSurfaces(w, console)) {
    reportRefusal(console, " *** NO SECTION CAN BE COMPUTED FOR THESE DIGITS ***");
    // A generator may have replaced the computational stations by its own: start afresh.
    w.computationalPoints = w.limits.computationalPoints;
    computeComputationalStations(w);
    generator(w, console);
  }
  askPreview(w, console);
  w.sectionTitle = buildSectionTitle(w.designation);

  OutputFile file;
  askOutputFile(console, file);
  chooseFormatAndWrite(w, console, file);
  std::string reason;
  // commit follows the writing, and its failure becomes the returned text, since an empty string
  // tells the caller that the file was written.
  if (!file.commit(reason)) return "cannot write " + file.name() + ": " + reason;
  return "";
}

}  // namespace kestrel
