/*
 * Puts the questions for the analysis cases to a console and turns the answers into card text, one
 * line per card, closed by an end card. The question order is also the card order, and the angle
 * count decides whether anything but the Mach and end cards can appear. The output choice made for
 * the angle card is handed on to the plot question, so both cards carry the same code. The same
 * dialogue also runs from a prepared answer list or from a text with one answer per line, where
 * too few or too many answers are reported through `problem`.
 */
#include "dialogue/eppler_cases.h"

#include <cmath>
#include <vector>

#include "console/answer_list_console.h"
#include "core/number_format.h"
#include "core/numbers.h"
#include "dialogue/eppler_re_card.h"
#include "dialogue/questions.h"
#include "writers/eppler_card_text.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

constexpr NumberField kDigitField{1, 0, false};

/// "MACH", seven blanks and floor(1000 M) in four positions; no card when that is 0.
void askMachCard(Console& console, std::string& cards) {
  // A Mach number of 0.25 gives 250; 0.0005 gives floor(0.5) = 0, so it adds no card, just like 0
  // itself.
  const float mach = askNumber(console, " Enter Mach Number For This Case [0]");
  const float m = cardFloor(1000.0 * mach);
  if (m != 0.0f) addLine(cards, "MACH       " + formatField(m, {4, 0, false}));
}

/// The angle count: below 1 means no analysis case; a count the card cannot hold (above 14,
/// or not whole) is refused and asked again.
float askAngleCount(Console& console) {
  return askNumberUntil(
      console, " Enter Number Of Angles Of Attack To Be Entered (14 max)[1]",
      [](float n) -> std::string {
        // Anything below 1 passes, fractions and negatives included, since the caller then skips
        // the angle questions; 2.5 is refused.
        if (n < 1.0f || (n <= kMaxAnglesOfAttack && n == std::floor(n))) return "";
        return " *** THE NUMBER OF ANGLES MUST BE A WHOLE NUMBER FROM 1 TO 14 ***";
      });
}

std::vector<float> askAngles(Console& console, std::size_t count) {
  std::vector<float> angles(count);
  for (std::size_t i = 1; i <= count; ++i) {
    const float number = static_cast<float>(i);
    angles[i - 1] = askNumber(console, "  Angle Of Attack #" + consoleNumber(number));
  }
  return angles;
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
  // Any other number, such as 3, counts as 1 and is not asked again.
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
float addAlfaCard(Console& console, std::string& cards, const std::vector<float>& angles) {
  // The fixed part takes 4 + 1 + 1 + 1 + 3 = 10 columns and each angle 5 more, so the 14 angles
  // allowed fill 10 + 70 = 80 columns.
  std::string card = "ALFA";
  const float momentFlag = askMomentFlag(console);
  card += formatField(momentFlag, kDigitField) + formatField(1.0f, kDigitField);
  // Both answers are stored before the call below because C++ leaves the order of evaluating
  // arguments open, and the questions must come in this order.
  const float reference = askAngleReference(console);
  const float outputChoice = askOutputChoice(console);
  card += formatField(alfaAngleCode(reference, outputChoice), kDigitField);
  card += formatField(static_cast<float>(angles.size()), {3, 0, false});
  // Hundredths of a degree, rounded down: 2.5 gives 250, and -0.125 gives -13, not -12.
  for (float angle : angles) card += formatField(cardFloor(100.0 * angle), {5, 0, false});
  addLine(cards, card);
  return outputChoice;
}

/// "DIAG  " and the output choice when a plot of the distributions is wanted.
void askPlotCard(Console& console, std::string& cards, float outputChoice) {
  console.newLine();
  const char* prompt = outputChoice == 1.0f
                           ? " Is A Plot Of The Velocity Distributions Required (Y/N)[N]"
                           : " Is A Plot Of The Cp Distributions Required (Y/N)[N]";
  if (isYes(askText(console, prompt, PromptMark::None))) {
    addLine(cards, "DIAG  " + formatField(outputChoice, kDigitField));
  }
}

void askCdClCard(Console& console, std::string& cards) {
  console.newLine();
  if (!isNo(askText(console, " Is A CD-CL Plot Required (Y/N)[Y]"))) addLine(cards, "CDCL");
}

void askFlapCard(Console& console, std::string& cards) {
  console.newLine();
  if (!isYes(askText(console, " Is A Flap Deflection Case Required (Y/N)[N]"))) return;
  const float hingeX = askNumber(console, "  Enter X/C Location Of Hinge");
  const float hingeY = askNumber(console, "  Enter Y/C Location Of Hinge");
  const float deflection = askNumber(console, "  Enter Flap Deflection (deg, Negative Is Upwards)");
  addLine(cards, flapCard(hingeX, hingeY, deflection));
}

}  // namespace

// Every path ends with the ENDE card, so the result is never empty; with an angle count below 1 it
// holds at most the Mach card before it.
std::string askEpplerCases(Console& console) {
  std::string cards;
  console.clearWindow();
  console.newLine();
  console.newLine();
  askMachCard(console, cards);
  console.newLine();
  const float angleCount = askAngleCount(console);
  if (angleCount >= 1.0f) {
    // The count is whole here, at least 1, so the rounding in `toIndex` changes nothing.
    const std::vector<float> angles = askAngles(console, toIndex(angleCount));
    const float outputChoice = addAlfaCard(console, cards, angles);
    askPlotCard(console, cards, outputChoice);
    addLine(cards, askReCard(console));
    askCdClCard(console, cards);
    askFlapCard(console, cards);
  }
  addLine(cards, "ENDE");
  return cards;
}

// Callers must look at `problem`, not at the text: leftover answers still return the complete
// cards, while running out returns "". Exceptions other than EndOfInput pass through.
std::string epplerCasesFromAnswers(std::vector<std::string> answers, std::string& problem) {
  AnswerListConsole console(std::move(answers));
  // Cleared first, so that a message from an earlier call is not taken for a failure of this one.
  problem.clear();
  try {
    std::string cards = askEpplerCases(console);
    if (console.answersLeft() > 0) {
      problem = std::to_string(console.answersLeft()) + " answers are left over after the last question";
    }
    return cards;
  } catch (const EndOfInput&) {
    problem = "the answers end before the questions do";
    return "";
  }
}

// An empty line stays an empty answer, so "0.25\n\n2" gives three answers. A final line break adds
// none, and an empty text gives no answers at all.
std::string epplerCasesFromText(std::string_view text, std::string& problem) {
  std::vector<std::string> answers;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // A last line without a line break runs to the end of the text; `start` then passes the size
    // and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view answer = text.substr(start, end - start);
    if (answer.ends_with('\r')) answer.remove_suffix(1);
    answers.emplace_back(answer);
    start = end + 1;
  }
  return epplerCasesFromAnswers(std::move(answers), problem);
}

}  // namespace kestrel
