/*
 * Feeds the limits dialogue a script in which good and bad values alternate, and checks the limits
 * left at the end and the three refusals.
 */
#include "dialogue/limits_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_console.h"

namespace kestrel {
namespace {

TEST(LimitsDialogue, LimitsThatCannotWorkAreAskedAgain) {
  DialogueLimits limits;
  // 2 selects the airfoil limit and 1 the computational points. A refused value asks for the value
  // again, not for the choice: 1.5 and 700 fail before 500 is taken.
  ScriptedConsole console({"2", "600", "1", "1.5", "700", "500", "2", "100", "600", ""});
  runLimitsDialogue(limits, console);
  EXPECT_EQ(limits.airfoilPointLimit, 600.0f);
  EXPECT_EQ(limits.computationalPoints, 500.0f);
  EXPECT_EQ(console.answersLeft(), 0u);
  const std::string& text = console.transcript();
  EXPECT_NE(text.find(" *** A LIMIT MUST BE A WHOLE NUMBER FROM 2 TO 1000000 ***"),
            std::string::npos);
  EXPECT_NE(text.find(" *** THE COMPUTATIONAL POINTS MAY NOT EXCEED THE AIRFOIL LIMIT ***"),
            std::string::npos);
  EXPECT_NE(text.find(" *** THE AIRFOIL LIMIT MAY NOT BE BELOW THE COMPUTATIONAL POINTS ***"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrel
