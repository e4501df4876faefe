#include "dialogue/eppler_re_card.h"

#include <optional>
#include <string>

#include "core/number_format.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "dialogue/questions.h"
#include "writers/eppler_card_text.h"

namespace kestrel {
namespace {

/// Fixed-transition combinations the card has room for (columns 61-70 and 71-80).
constexpr float kMaxFixedCases = 2.0f;
/// The fixed-transition locations start after this column.
constexpr std::size_t kFixedLocationColumn = 60;

/// What stays from one combination to the next while the card is composed.
struct ReCardState {
  std::string card;
  float transitionCode = 0.0f;
  float fixedCaseCount = 0.0f;
  /// x/c of fixed transition on the upper and lower surface, one pair per fixed case.
  float fixedUpper[2] = {};
  float fixedLower[2] = {};
};

/// The history quantity: 0 for a summary, 1 to 3 for the boundary-layer history.
float askPrintoutQuantity(Console& console) {
  const float choice = askNumber(
      console, "  Print Just A Summary Or The Entire Boundary Layer History (1/2)[1]");
  if (choice != 2.0f) return 0.0f;
  console.writeLine(" At Each Step In The Boundary Layer Print:");
  console.writeLine("  1) Momentum Thickness");
  console.writeLine("  2) Reynolds Number Based Upon Momentum Thickness");
  console.writeLine("  3) Displacement Thickness");
  const float q = askNumber(console, " Option (1/2/3)[1]");
  return (q < 1.0f || q > 3.0f) ? 1.0f : q;
}

/// Asks a text question again after showing the help whenever the answer is exactly "?".
std::string askWithHelp(Console& console, const char* line, const char* prompt) {
  for (;;) {
    if (line != nullptr) console.writeLine(line);
    std::string answer = askText(console, prompt);
    if (answer != "?") return answer;
    showTransitionHelp(console);
  }
}

/// The roughness code floor(r + 3): 3 for a clean surface up to 9 for level 6. Levels outside
/// 0 to 6 would give a code of another model (1 or 2 fixed, 0 laminar separation) or a code
/// of two digits, so they are refused.
float askRoughnessCode(Console& console) {
  for (;;) {
    const std::string answer =
        askWithHelp(console, nullptr, "  Enter Roughness Level (0-6, ? For Options)[0]");
    const std::optional<float> r = leadingNumber(answer);
    if (r && *r >= 0.0f && *r < 7.0f) return cardFloor(static_cast<double>(*r) + 3.0);
    reportRefusal(console, " *** THE ROUGHNESS LEVEL MUST BE FROM 0 TO 6 ***");
  }
}

/// Reads the two transition locations of a fixed-transition combination into `slot`.
void askFixedLocations(Console& console, ReCardState& state, std::size_t slot) {
  state.fixedUpper[slot] = askNumber(console, "  Enter X/C Location of Transition On Upper Surface");
  state.fixedLower[slot] = askNumber(console, "  Enter X/C Location of Transition On Lower Surface");
}

/// Asks the transition type of one combination and sets the transition code from it.
void askTransition(Console& console, ReCardState& state) {
  for (;;) {
    const std::string answer = askWithHelp(console, "  Enter Transition Type (1/2/3/4)[3]",
                                           "       (Enter ? To See Options Again)");
    // A number beyond the float range is outside 1 to 4 as well.
    float t = leadingNumber(answer).value_or(0.0f);
    if (t < 1.0f || t > 4.0f) t = 3.0f;
    // A fraction between 1 and 4 leaves the code as it stands.
    if (t == 1.0f) state.transitionCode = 0.0f;
    if (t == 3.0f) state.transitionCode = 3.0f;
    if (t == 2.0f) {
      if (state.fixedCaseCount >= kMaxFixedCases) {
        console.writeLine("  ONLY TWO FIXED TRANSITION CASES ALLOWED");
        continue;
      }
      state.fixedCaseCount += 1.0f;
      askFixedLocations(console, state, toIndex(state.fixedCaseCount) - 1);
      state.transitionCode = state.fixedCaseCount;
    }
    if (t == 4.0f) state.transitionCode = askRoughnessCode(console);
    return;
  }
}

/// One combination: columns 10j+1 to 10j+10 with the code digit and Re / 1000.
void composeCombination(Console& console, ReCardState& state, float j) {
  console.writeLine(" For Case #" + consoleNumber(j));
  const float reynolds = askNumber(console, "  Enter Reynolds Number");
  // R = floor(Re / 1000)
  const float r = cardFloor(static_cast<double>(reynolds) / 1000.0);
  askTransition(console, state);
  state.card += " " + firstDigit(state.transitionCode) + "   ";
  state.card += rightJustifiedIn5(r);
}

/// Columns 61-80: the upper and lower x/c * 10000 of each fixed-transition combination.
void appendFixedLocations(ReCardState& state) {
  if (state.fixedCaseCount <= 0.0f) return;
  if (state.card.size() < kFixedLocationColumn) state.card.resize(kFixedLocationColumn, ' ');
  const std::size_t count = toIndex(state.fixedCaseCount);
  for (std::size_t k = 0; k < count; ++k) {
    state.card += rightJustifiedIn5(cardFloor(10000.0 * state.fixedUpper[k]));
    state.card += rightJustifiedIn5(cardFloor(10000.0 * state.fixedLower[k]));
  }
}

}  // namespace

void showTransitionHelp(Console& console) {
  static const char* const kLines[] = {
      "",
      " Available Transition Options",
      "  1) Transition At Laminar Separation",
      "  2) Fixed Transition",
      "  3) Natural Transtion",
      "  4) Transition With Roughness Factor",
      "",
      " Available Roughness Levels Are 0 To 6",
      "  0 = Clean Surface",
      "  2 = Dirty Surface",
      "  4 = Excessively Dirty Surface",
      "  6 = Severely Wavy Surface",
      "",
  };
  for (const char* line : kLines) console.writeLine(line);
}

std::string askReCard(Console& console) {
  console.newLine();
  float combinations = askNumber(
      console, " How Many Combinations Of Re And Transition Type Are Required (5 max)[1]");
  if (combinations < 1.0f) combinations = 1.0f;
  const float q = askPrintoutQuantity(console);

  // Columns 1-10: "RE  1", the printout digit (1 summary, 2-4 history quantity 1-3), blanks.
  ReCardState state;
  state.card = "RE  1" + firstDigit(static_cast<float>(10.0 * (static_cast<double>(q) + 1.0))) +
               "    ";
  showTransitionHelp(console);
  for (double j = 1.0; j <= combinations; j += 1.0) {
    composeCombination(console, state, static_cast<float>(j));
  }
  appendFixedLocations(state);
  return state.card;
}

}  // namespace kestrel
