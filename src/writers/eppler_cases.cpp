#include "writers/eppler_cases.h"

#include <cmath>

#include "driver/questions.h"
#include "writers/eppler_card_text.h"
#include "writers/eppler_re_card.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

constexpr NumberField kDigitField{1, 0, false};

bool isNo(const std::string& answer) { return answer == "N" || answer == "n"; }
bool isYes(const std::string& answer) { return answer == "Y" || answer == "y"; }

/// "MACH", seven blanks and floor(1000 M) in four positions; no card when that is 0.
void askMachCard(Console& console, OutputFile& file) {
  const float mach = askNumber(console, " Enter Mach Number For This Case [0]");
  const float m = cardFloor(1000.0 * mach);
  if (m != 0.0f) file.writeLine("MACH       " + formatField(m, {4, 0, false}));
}

/// The angle count: below 1 means no analysis case; a count the card cannot hold (above 14,
/// or not whole) is refused and asked again.
float askAngleCount(Console& console) {
  for (;;) {
    const float n =
        askNumber(console, " Enter Number Of Angles Of Attack To Be Entered (14 max)[1]");
    if (n < 1.0f || (n <= kMaxAnglesOfAttack && n == std::floor(n))) return n;
    reportRefusal(console, " *** THE NUMBER OF ANGLES MUST BE A WHOLE NUMBER FROM 1 TO 14 ***");
  }
}

void askAngles(Workspace& w, Console& console, std::size_t count) {
  for (std::size_t i = 1; i <= count; ++i) {
    const float number = static_cast<float>(i);
    w.anglesOfAttack[i] = askNumber(console, "  Angle Of Attack #" + consoleNumber(number));
  }
}

/// Moment flag: 2 (no printout) for exactly "N" or "n", otherwise 1.
float askMomentFlag(Console& console) {
  console.newLine();
  console.writeLine(" Is A Printout Of Moment Coefficient Required");
  const std::string answer = askText(console, "                For Each Angle Of Attack (Y/N)[Y]");
  return isNo(answer) ? 2.0f : 1.0f;
}

/// Angle reference: 2 (zero-lift line) only when 2 is typed, otherwise 1 (chord line).
float askAngleReference(Console& console) {
  console.newLine();
  console.writeLine(" Are The Angles Of Attack Relative To:");
  console.writeLine("  1) The Chord Line");
  console.writeLine("  2) The Zero-Lift Line");
  return askNumber(console, " Option (1/2)[1]") == 2.0f ? 2.0f : 1.0f;
}

/// Output choice: 1 (v/V) only when 1 is typed, otherwise 2 (Cp).
float askOutputChoice(Console& console) {
  console.newLine();
  console.writeLine(" What Should Be Printed Out (And Plotted):");
  console.writeLine("  1) Velocity Ratios v/V");
  console.writeLine("  2) Pressure Coefficients Cp");
  return askNumber(console, " Option (1/2)[2]") == 1.0f ? 1.0f : 2.0f;
}

/// "ALFA", the moment flag, 1, the angle code, the count and each floor(100 alpha); returns
/// the output choice.
float writeAlfaCard(const Workspace& w, Console& console, OutputFile& file, std::size_t count) {
  file.write("ALFA");
  const float momentFlag = askMomentFlag(console);
  file.write(formatField(momentFlag, kDigitField) + formatField(1.0f, kDigitField));
  const float reference = askAngleReference(console);
  const float outputChoice = askOutputChoice(console);
  std::string rest = formatField(alfaAngleCode(reference, outputChoice), kDigitField);
  rest += formatField(static_cast<float>(count), {3, 0, false});
  for (std::size_t i = 1; i <= count; ++i) {
    rest += formatField(cardFloor(100.0 * w.anglesOfAttack[i]), {5, 0, false});
  }
  file.writeLine(rest);
  return outputChoice;
}

/// "DIAG  " and the output choice when a plot of the distributions is wanted.
void askPlotCard(Console& console, OutputFile& file, float outputChoice) {
  console.newLine();
  const char* prompt = outputChoice == 1.0f
                           ? " Is A Plot Of The Velocity Distributions Required (Y/N)[N]"
                           : " Is A Plot Of The Cp Distributions Required (Y/N)[N]";
  if (isYes(askText(console, prompt, PromptMark::None))) {
    file.writeLine("DIAG  " + formatField(outputChoice, kDigitField));
  }
}

void askCdClCard(Console& console, OutputFile& file) {
  console.newLine();
  if (!isNo(askText(console, " Is A CD-CL Plot Required (Y/N)[Y]"))) file.writeLine("CDCL");
}

void askFlapCard(Console& console, OutputFile& file) {
  console.newLine();
  if (!isYes(askText(console, " Is A Flap Deflection Case Required (Y/N)[N]"))) return;
  const float hingeX = askNumber(console, "  Enter X/C Location Of Hinge");
  const float hingeY = askNumber(console, "  Enter Y/C Location Of Hinge");
  const float deflection = askNumber(console, "  Enter Flap Deflection (deg, Negative Is Upwards)");
  file.writeLine(flapCard(hingeX, hingeY, deflection));
}

}  // namespace

float alfaAngleCode(float angleReference, float outputChoice) {
  // Chord line: 1 with v/V, 3 with Cp; zero-lift line: 0 with v/V, 2 with Cp.
  const float chordLine = angleReference == 1.0f ? 1.0f : 0.0f;
  return outputChoice == 1.0f ? chordLine : chordLine + 2.0f;
}

std::string flapCard(float hingeX, float hingeY, float deflection) {
  // Pieces: floor(10000 (1 - xh)), floor(10000 yh), the constant 400, floor(100 d).
  const double xh = hingeX;
  return "FLAP      " + firstFiveCharacters(cardFloor(10000.0 * (1.0 - xh))) +
         firstFiveCharacters(cardFloor(10000.0 * hingeY)) + "  400" +
         firstFiveCharacters(cardFloor(100.0 * deflection));
}

void writeEpplerCases(Workspace& w, Console& console, OutputFile& file) {
  console.clearWindow();
  console.newLine();
  console.newLine();
  askMachCard(console, file);
  console.newLine();
  const float angleCount = askAngleCount(console);
  if (angleCount < 1.0f) {
    file.writeLine("ENDE");
    return;
  }
  const std::size_t count = toIndex(angleCount);
  askAngles(w, console, count);
  const float outputChoice = writeAlfaCard(w, console, file, count);
  askPlotCard(console, file, outputChoice);
  writeReCard(w, console, file);
  askCdClCard(console, file);
  askFlapCard(console, file);
  file.writeLine("ENDE");
}

}  // namespace kestrel
