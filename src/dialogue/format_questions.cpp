/*
 * Holds the follow-up questions that some output formats ask once they are chosen. Each function
 * has the same signature, so that the format table can point to it, and passes its results back
 * through the FormatAnswers it is given.
 */
#include "dialogue/format_questions.h"

#include "catalogue/defaults.h"
#include "dialogue/eppler_cases.h"
#include "dialogue/questions.h"
#include "writers/autocad_writer.h"
#include "writers/ises_writer.h"

namespace kestrel {

void askIsesOptions(Console& console, FormatAnswers& answers) {
  console.clearWindow();
  console.newLine();
  console.newLine();
  // A reference, so each answer below lands directly in the caller's options.
  IsesDomain& domain = answers.options.ises;
  const IsesDomain& standard = kDefaultIsesDomain;
  domain.upstream = askNumber(console, " Enter Length Of Computational Domain Upstream (~2)[2]",
                              standard.upstream);
  domain.downstream = askNumber(
      console, " Enter Length Of Computational Domain Downstream (~2)[2]", standard.downstream);
  // 0 (or empty) means 0.2; W exists only while 1 - M^2 is positive.
  for (;;) {
    domain.mach =
        askNumber(console, " Enter Approximate Mach Number For Analysis [0.2]", standard.mach);
    // Each pass overwrites the Mach number, so a refused one does not outlast the loop. For 0.8, 1
    // - M^2 is 0.36; for 1 it is 0.
    if (isUsableIsesMach(domain.mach)) return;
    reportRefusal(console, " *** THE MACH NUMBER MUST LIE BETWEEN -1 AND 1 ***");
  }
}

void askEpplerOptions(Console& console, FormatAnswers& answers) {
  answers.options.epplerCases = askEpplerCases(console);
}

void showVsaeroLine(Console& console, FormatAnswers&) { console.newLine(); }

void checkScriptName(Console& console, FormatAnswers& answers) {
  console.newLine();
  if (hasScriptExtension(answers.fileName)) return;
  // The refused name is left as it stands: whatever file it names keeps its text.
  reportRefusal(console, " ERROR: Output Filename Must Have A .SCR Extension");
  answers.fileName = askOutputName(console);
}

}  // namespace kestrel
