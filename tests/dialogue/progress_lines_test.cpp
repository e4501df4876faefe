/*
 * Checks what the progress display puts on the screen for each stage of a calculation. The stages
 * are called in their working order on a console that records position, colour and text, and a
 * derived console adds the clears to the same record. A second test looks only at how counts are
 * spelled.
 */
#include "dialogue/progress_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_console.h"

namespace kestrel {
namespace {

/// A scripted console that also notes each clear among the texts: "clear", or "row,column text".
class NotingConsole : public ScriptedConsole {
 public:
  void write(std::string_view text) override {
    ScriptedConsole::write(text);
    // The base class has to write first: it adds the entry with its row and column, and back()
    // would otherwise give the text before this one.
    const Entry& entry = entries().back();
    log.push_back(std::to_string(entry.row) + "," + std::to_string(entry.column) + " " +
                  entry.text);
  }
  void clearWindow() override {
    ScriptedConsole::clearWindow();
    log.push_back("clear");
  }

  // Clears and texts share one list, so a test can see which lines stand on the screen together.
  std::vector<std::string> log;
};

TEST(ProgressLines, EachStageClearsAndWritesItsLinesAtTheirRowsAndColumns) {
  NotingConsole console;
  ProgressLines progress(console);
  progress.started();
  progress.fittingOutline(2.0f);
  progress.samplingOutline();
  progress.sampled(397.0f);
  progress.computingDerivatives();
  progress.rotating(-0.5f);
  progress.splitting(198.0f, 200.0f);
  progress.finished();

  // Lines between two clears share a screen. The derivatives line goes to row 13 under the point
  // count at row 12 with no clear between, while rotation and splitting each have a screen of
  // their own.
  const std::vector<std::string> expected = {
      "clear",
      "12,19 Will Insert 2  Points Between Given Points",
      "13,28 Calculating Cubic Spline",
      "clear",
      "12,28 Performing Interpolation",
      "clear",
      "12,27 Number Of Points =  397 ",
      "13,26 Computing First Derivatives",
      "clear",
      "12,30 Performing Rotation",
      "13,28 Angle = -0.50000000 Deg",
      "clear",
      "11,26 Number Of Upper Points = 198 ",
      "12,26 Number Of Lower Points = 200 ",
      "13,24 Calculating Desired Coordinates",
      "clear",
  };
  EXPECT_EQ(console.log, expected);
  // All in light grey on blue, each text on its own line of the transcript.
  std::string transcript;
  for (const ScriptedConsole::Entry& entry : console.entries()) {
    SCOPED_TRACE(entry.text);
    EXPECT_EQ(entry.foreground, Colour::LightGrey);
    EXPECT_EQ(entry.background, Colour::Blue);
    transcript += entry.text + "\n";
  }
  EXPECT_EQ(console.transcript(), transcript);
}

TEST(ProgressLines, CountsAreWrittenAsTheConsolePrintsNumbers) {
  // The blanks are part of the expected text: a blank follows each count, so "Insert 6  Points"
  // shows two in the middle and the other lines end in one.
  struct Case {
    float count;
    const char* fitting;
    const char* sampled;
    const char* upper;
  } cases[] = {
      {1, "Will Insert 1  Points Between Given Points", "Number Of Points =  1 ",
       "Number Of Upper Points = 1 "},
      {6, "Will Insert 6  Points Between Given Points", "Number Of Points =  6 ",
       "Number Of Upper Points = 6 "},
      {3999, "Will Insert 3999  Points Between Given Points", "Number Of Points =  3999 ",
       "Number Of Upper Points = 3999 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ScriptedConsole console;
    ProgressLines progress(console);
    progress.fittingOutline(c.count);
    progress.sampled(c.count);
    progress.splitting(c.count, c.count);
    // Fitting writes two lines, sampling one and splitting three, which makes six and puts their
    // first lines at entries 0, 2 and 3. The size is asserted first so that these indexes exist.
    ASSERT_EQ(console.entries().size(), 6u);
    EXPECT_EQ(console.entries()[0].text, c.fitting);
    EXPECT_EQ(console.entries()[2].text, c.sampled);
    EXPECT_EQ(console.entries()[3].text, c.upper);
  }
}

}  // namespace
}  // namespace kestrel
