/*
 * Shows the two point limits and lets the user change them, in either order and repeatedly, until
 * 0 is chosen. Each accepted value is written to the caller's limits at once, so the check of the
 * next change already sees it. The checks keep the computational points from exceeding the airfoil
 * limit.
 */
#include "dialogue/limits_dialogue.h"

#include <cmath>

#include "console/console.h"
#include "core/number_format.h"
#include "dialogue/questions.h"

namespace kestrel {
namespace {

bool isWholeLimit(float value) { return isUsablePointCount(value, kLargestLimit); }

std::string wholeLimitMessage() {
  return " *** A LIMIT MUST BE A WHOLE NUMBER FROM 2 TO" + plainNumber(kLargestLimit) + " ***";
}

/// Asks for a limit until it is a whole number in range that `otherRule` accepts ("" = fine).
template <typename Rule>
float askLimit(Console& console, std::string_view prompt, Rule otherRule) {
  // The range is tested first, so otherRule sees only whole numbers within it.
  return askNumberUntil(console, prompt, [&](float value) {
    return isWholeLimit(value) ? otherRule(value) : wholeLimitMessage();
  });
}

}  // namespace

void runLimitsDialogue(DialogueLimits& limits, Console& console) {
  console.newLine();
  console.writeLine(" Input Point Limits Are ");
  console.writeLine("  1) Number Of Computational Points =" +
                    consoleNumber(limits.computationalPoints));
  console.writeLine("  2) Number Of Points On The Airfoil =" +
                    consoleNumber(limits.airfoilPointLimit));
  console.newLine();
  for (;;) {
    const float answer = askNumber(console, " Input Limit To Be Changed (0=None)[0]");
    // The choice is shifted by one: 0 gives 1 and leaves, 1 gives 2, 2 gives 3. Other values match
    // no branch, and the question is simply repeated.
    const double choice = std::nearbyint(static_cast<double>(answer) + 1.0);
    if (choice == 1.0) break;
    if (choice == 2.0) {
      console.newLine();
      limits.computationalPoints = askLimit(console, "  Enter New Number Of Computational Points",
          [&](float value) -> std::string {
            // Equality is allowed: with an airfoil limit of 100, 100 passes and 101 is refused. To
            // go higher, the airfoil limit must be raised first.
            if (value > limits.airfoilPointLimit) {
              return " *** THE COMPUTATIONAL POINTS MAY NOT EXCEED THE AIRFOIL LIMIT ***";
            }
            return "";
          });
      console.newLine();
    } else if (choice == 3.0) {
      console.newLine();
      limits.airfoilPointLimit = askLimit(
          console, " Enter New Limit On Number Of Points On The Airfoil =",
          [&](float value) -> std::string {
            // The mirror of the rule above; to go lower, the computational points must be reduced
            // first.
            if (value < limits.computationalPoints) {
              return " *** THE AIRFOIL LIMIT MAY NOT BE BELOW THE COMPUTATIONAL POINTS ***";
            }
            return "";
          });
      console.newLine();
    }
  }
  console.clearWindow();
  console.newLine();
}

}  // namespace kestrel
