#include "dialogue/dialogue.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <span>
#include <vector>

#include "console/console.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "dialogue/family_table.h"
#include "dialogue/format_table.h"
#include "dialogue/progress_lines.h"
#include "dialogue/questions.h"
#include "dialogue/spacing_table.h"
#include "engine/stages.h"
#include "files/output_file.h"
#include "preview/framebuffer.h"
#include "preview/plot_section.h"

namespace kestrel {
namespace {

/// Why the computation of a section failed, and so what is asked again.
enum class Trouble { None, Digits, Stations };

void setUpScreen(Console& console) {
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.hideKeyLine();
  console.setWindow(1, kScreenRows);
  console.clearWindow();
  console.locate(2, 14);
  console.setColours(Colour::Black, Colour::LightGrey);
  console.write(formatPattern(" THE KESTREL v#.# ", {kProgramVersion}));
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.newLine();
  console.newLine();
  console.newLine();
}

void askReset(DialogueRecord& run, Console& console) {
  const std::string answer =
      askText(console, " Do You Want To Reset Constants Used In The Program (Y/N)[N]");
  if (isYes(answer)) runLimitsDialogue(run.limits, console);
}

void askFamily(DialogueRecord& run, Console& console) {
  console.newLine();
  console.writeLine(" You Have The Following Options:");
  for (const FamilyDialogueRow& row : familyDialogueRows()) console.writeLine(row.menuLine);
  console.newLine();
  run.family = askNumber(console, " Your Choice [1]", 1.0f);
}

const SpacingDialogueRow& askSpacing(Console& console) {
  console.newLine();
  console.writeLine(" You Have The Following Options For Coordinate Spacing:");
  for (const SpacingDialogueRow& row : spacingDialogueRows()) console.writeLine(row.menuLine);
  console.newLine();
  for (;;) {
    const float answer = askNumber(console, " Your Choice [4]", kDefaultSpacing);
    if (const SpacingDialogueRow* row = spacingDialogueRowFor(answer)) return *row;
    reportRefusal(console, " *** THE SPACING MUST BE ONE OF THE NUMBERS 1 TO 6 ***");
  }
}

/// The spacing menu and the stations of the chosen spacing, in the window below the title.
StationSet askStations(DialogueRecord& run, Console& console) {
  const SpacingDialogueRow& spacing = askSpacing(console);
  console.setWindow(1, 24);
  console.clearWindow();
  console.newLine();
  StationSet stations = withComputationalStations(
      spacing.askStations(console, spacing.spacing, run.limits.airfoilPointLimit),
      toIndex(run.limits.computationalPoints));
  console.clearWindow();
  console.newLine();
  return stations;
}

/// The passes up to the family: a family number above 8 starts again at the reset question.
std::pair<const FamilyDialogueRow*, StationSet> askFamilyAndStations(DialogueRecord& run,
                                                                     Console& console) {
  for (;;) {
    console.setWindow(5, 24);
    askReset(run, console);
    askFamily(run, console);
    StationSet stations = askStations(run, console);
    if (const FamilyRow* family = familyForNumber(run.family)) {
      return {&familyDialogueRowOf(*family), std::move(stations)};
    }
  }
}

/// The section, the bypass question and the redistribution. Digits that give no finite
/// section are reported as the trouble; so are stations no spline can be fitted through.
Trouble computeSection(DialogueRecord& run, Console& console, const FamilyRow& family,
                       const StationSet& stations) {
  BuiltSection built = buildSection(family, run.digits, stations);
  if (!built.surfaces.isFinite()) return Trouble::Digits;
  const bool bypassed =
      isYes(askText(console, " Do You Want To Bypass Point Redistribution (Y/N)[N]"));
  if (!bypassed) {
    ProgressLines progress(console);
    if (!redistributeSection(built, stations.output, progress)) {
      return refitFault(family, run.digits, stations) == RefitFault::Stations ? Trouble::Stations
                                                                              : Trouble::Digits;
    }
  }
  run.section = finishSection(family, run.family, run.digits, std::move(built));
  return Trouble::None;
}

/// Asks the digits, and asks again what made the section fail until one can be computed.
void makeSection(DialogueRecord& run, Console& console, const FamilyDialogueRow& row,
                 StationSet& stations) {
  run.digits = row.askDigits(console);
  for (;;) {
    const Trouble trouble = computeSection(run, console, row.family, stations);
    if (trouble == Trouble::None) return;
    if (trouble == Trouble::Digits) {
      reportRefusal(console, " *** NO SECTION CAN BE COMPUTED FOR THESE DIGITS ***");
      run.digits = row.askDigits(console);
    } else {
      reportRefusal(console,
                    " *** NO SECTION CAN BE FITTED THROUGH THESE STATIONS, CHOOSE THEM AGAIN ***");
      stations = askStations(run, console);
    }
  }
}

void showPreview(const DialogueRecord& run, Console& console) {
  console.hideKeyLine();
  Framebuffer screen(kGraphicsWidth, kGraphicsHeight);
  drawSection(run.section.surfaces, run.connectPoints ? PointStyle::Lines : PointStyle::Dots,
              screen);
  console.showPicture(screen);
  // Back to the text screen as the dialogue uses it: light grey on blue, cleared.
  console.setColours(Colour::LightGrey, Colour::Blue);
  console.clearWindow();
  console.hideKeyLine();
}

void askPreview(DialogueRecord& run, Console& console) {
  console.clearWindow();
  console.locate(12, 18);
  if (isNo(askText(console, " Would You Like To View The Airfoil (Y/N)[Y]"))) return;
  console.locate(14, 18);
  const std::string connect = askText(console, " Connect Points With Lines (Y/N)[N]");
  run.connectPoints = !(connect.empty() || isNo(connect));
  showPreview(run, console);
}

/// The refusal of a format whose fields cannot hold a value of the file.
std::string fieldRefusal(const std::string& problem) {
  return " *** " + upperCase(problem) + ", CHOOSE ANOTHER FORMAT ***";
}

/// The format and its questions. The format is asked again while it selects no writer, or
/// while its fields cannot hold a value of the file: the section's own values, then those the
/// format's questions gave.
const FormatDialogueRow& askFormat(DialogueRecord& run, Console& console, FormatAnswers& answers) {
  console.newLine();
  console.newLine();
  console.writeLine("                 You Have The Following OUTPUT Format Options:");
  for (const FormatDialogueRow& row : formatDialogueRows()) console.writeLine(row.menuLine);
  for (;;) {
    const float answer = askNumber(console, "                             Your Choice [1]", 1.0f);
    const FormatDialogueRow* row = formatForAnswer(answer);
    if (row == nullptr) {
      reportRefusal(console, " *** THE FORMAT MUST BE ONE OF THE NUMBERS 1 TO 7 ***");
      continue;
    }
    std::string problem = row->format.fieldProblem(run.section, FormatOptions{});
    if (problem.empty()) {
      // Only the format's own questions can change its options, so only they are checked again.
      if (row->askOptions == nullptr) return *row;
      row->askOptions(console, answers);
      problem = row->format.fieldProblem(run.section, answers.options);
      if (problem.empty()) return *row;
    }
    reportRefusal(console, fieldRefusal(problem));
    answers.options = FormatOptions{};
  }
}

/// The file name, the format and its questions, then the file itself.
void writeSectionFile(DialogueRecord& run, Console& console) {
  console.clearWindow();
  console.newLine();
  FormatAnswers answers;
  answers.fileName = askOutputName(console);
  const FormatDialogueRow& format = askFormat(run, console, answers);
  const std::string text = format.format.writer(run.section, answers.options);
  run.fileName = answers.fileName;
  const std::string reason = writeOutputFile(run.fileName, text);
  if (!reason.empty()) run.failure = "cannot write " + visibleName(run.fileName) + ": " + reason;
}

std::string notEnoughMemory(const StationSet& stations) {
  const std::size_t points = std::max(stations.output.size(), stations.computational.size());
  return "not enough memory for " + std::to_string(points) + " points";
}

}  // namespace

DialogueRecord runDialogue(Console& console) {
  DialogueRecord run;
  setUpScreen(console);
  std::pair<const FamilyDialogueRow*, StationSet> chosen;
  try {
    chosen = askFamilyAndStations(run, console);
  } catch (const std::bad_alloc&) {
    run.failure = "not enough memory for the stations";
    return run;
  }
  auto& [row, stations] = chosen;
  try {
    makeSection(run, console, *row, stations);
    askPreview(run, console);
    writeSectionFile(run, console);
  } catch (const std::bad_alloc&) {
    run.failure = notEnoughMemory(stations);
  }
  return run;
}

}  // namespace kestrel
