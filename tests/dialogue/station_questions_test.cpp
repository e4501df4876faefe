/*
 * Checks the two ways of giving stations by hand: typing them point by point, and naming a file
 * that holds them. Both must yield values that start at 0, end at 1 and rise strictly, with at
 * least 2 values and no more than the point limit. The typed tests show how much is asked again
 * after each kind of mistake. The file tests write small files to a scratch folder and expect the
 * name to be asked again, with a reason, until a file can be used.
 */
#include "dialogue/station_questions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../program/program_runner.h"
#include "console/scripted_console.h"

namespace kestrel {
namespace {

// Both question functions take the limit as a float; 400 is also the upper bound quoted in the
// refusal of a bad count.
constexpr float kPointLimit = 400.0f;

// The row is dereferenced without a test, so number 6 must stay in the spacing catalogue; the same
// holds for 5 below.
const SpacingRow& typedRow() {
  return *spacingForNumber(6);
}
const SpacingRow& fileRow() {
  return *spacingForNumber(5);
}

std::vector<float> typeStations(ScriptedConsole& console) {
  return askTypedStations(console, typedRow(), kPointLimit);
}

TEST(TypedStations, AcceptsPointsFromZeroToOne) {
  ScriptedConsole console({"3", "0", "0.4", "1"});
  EXPECT_EQ(typeStations(console), (std::vector<float>{0.0f, 0.4f, 1.0f}));
  EXPECT_EQ(console.transcript(),
            " You Have Chosen Manual Entry\n"
            " How Many Points Are You Going To Enter? 3\n"
            " Ok, Now Enter The Points, The First Being 0 And The Last Being 1\n\n"
            " Point Number   1 = \n? 0\n"
            " Point Number   2 = \n? 0.4\n"
            " Point Number   3 = \n? 1\n");
}

TEST(TypedStations, WrongEndsAskForEveryPointAgainWithTheSameCount) {
  // An empty answer for point 1 is the leading edge 0.
  ScriptedConsole console({"2", "0.001", "1", "0", "0.99", "", "1"});
  // When 0.99 is refused as the last of 2 points, the next answer, the empty one, is point 1
  // again, and the final 1 completes the list.
  EXPECT_EQ(typeStations(console), (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(console.answersLeft(), 0u);
  const std::string& text = console.transcript();
  EXPECT_NE(text.find(" *** THE FIRST POINT IS NOT 0, TRY AGAIN ***\n\n Point Number   1"),
            std::string::npos);
  EXPECT_NE(text.find(" *** THE LAST POINT IS NOT 1, TRY AGAIN ***\n\n Point Number   1"),
            std::string::npos);
  // The first and the last match are the same place, so the count was asked only once although the
  // points were entered again.
  EXPECT_EQ(text.find("How Many Points"), text.rfind("How Many Points"));
}

TEST(TypedStations, CountsThatCannotWorkAreAskedAgain) {
  // 0 and 1 are too few, 2.5 is not whole and 401 is one above the limit, which gives the four
  // refusals counted below; then 2 is taken and 0 and 1 are its points.
  ScriptedConsole console({"0", "1", "2.5", "401", "2", "0", "1"});
  EXPECT_EQ(typeStations(console).size(), 2u);
  const std::string message =
      "? 401\n *** THE NUMBER OF POINTS MUST BE A WHOLE NUMBER FROM 2 TO 400 ***\n";
  EXPECT_NE(console.transcript().find(message), std::string::npos);
  std::size_t refusals = 0;
  for (std::size_t at = console.transcript().find("FROM 2 TO 400"); at != std::string::npos;
       at = console.transcript().find("FROM 2 TO 400", at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 4u);
}

TEST(TypedStations, PointOutOfOrderIsAskedAgainAtOnce) {
  struct Case {
    std::vector<std::string> answers;
    const char* refusal;  // the refused answer, the message and the same question again
  } cases[] = {
      {{"3", "0", "1.5", "0.5", "1"},
       "? 1.5\n *** VALUE 2 (1.5) LIES OUTSIDE 0 TO 1, TRY AGAIN ***\n Point Number   2 = \n? "
       "0.5\n"},
      {{"3", "-0.5", "0", "0.5", "1"},
       "? -0.5\n *** VALUE 1 (-0.5) LIES OUTSIDE 0 TO 1, TRY AGAIN ***\n Point Number   1 = \n? "
       "0\n"},
      {{"3", "0", "0.5", "0.5", "1"},
       "? 0.5\n *** VALUE 3 (0.5) DOES NOT LIE ABOVE THE VALUE BEFORE IT, TRY AGAIN ***\n"
       " Point Number   3 = \n? 1\n"},
  };
  // Each script holds a count of 3 and four point answers, one of them refused, so all three cases
  // end with the same list. The last case shows that an equal value is refused too: a second 0.5
  // does not lie above the first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    ScriptedConsole console(c.answers);
    EXPECT_EQ(typeStations(console), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(console.answersLeft(), 0u);
    EXPECT_NE(console.transcript().find(c.refusal), std::string::npos) << console.transcript();
    // Only the refused point is asked again, not the whole list.
    EXPECT_EQ(console.transcript().find("TRY AGAIN ***\n\n"), std::string::npos);
  }
}

class StationFile : public ::testing::Test {
 protected:
  // Runs before each test, so every test gets its own folder path to write into.
  void SetUp() override { folder_ = testing::makeScratchFolder(); }
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder_ + "/" + name;
    // Binary mode keeps the carriage returns and the leading bytes exactly as given. The temporary
    // stream closes at the end of the statement, so the file is complete before its path is
    // returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string folder_;
};

TEST_F(StationFile, NameIsAskedAgainUntilTheFileCanBeUsed) {
  const std::string good = write("good.txt", "0 0.5 1");
  ScriptedConsole console({folder_ + "/nothing.txt", good});
  EXPECT_EQ(askStationFile(console, fileRow(), kPointLimit),
            (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(console.answersLeft(), 0u);
  EXPECT_EQ(console.transcript(), "\n Enter Name Of File Containing Values? " + folder_ +
                                      "/nothing.txt\n" + " *** CANNOT USE FILE " + folder_ +
                                      "/nothing.txt: No such file or directory ***\n" +
                                      "\n Enter Name Of File Containing Values? " + good + "\n");
}

TEST_F(StationFile, UnusableFilesAreRefusedWithTheReason) {
  // Each file breaks one rule. 1e39 is a well-formed number but lies beyond the largest float,
  // about 3.4e38, so it is called too large and not "not a number".
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder_, "it is a folder"},
      {write("one.txt", "0\n"), "it holds fewer than 2 values"},
      {write("word.txt", "0 0.5 half 1"), "value 3 is not a number"},
      {write("huge.txt", "0 1e39 1"), "value 2 is too large"},
      {write("outside.txt", "0 0.5 1.5"), "value 3 (1.5) lies outside 0 to 1"},
      {write("back.txt", "0 0.6 0.4 1"), "value 3 (0.4) does not lie above the value before it"},
      {write("nose.txt", "0.1 0.2 0.5 1"), "value 1 (0.1) is not 0"},
      // The point limit is the most values a file may hold.
      {write("many.txt", "0 0.25 0.5 0.75 1"), "it holds more than 4 values"},
  };
  // A UTF-8 byte order mark and CR LF line ends must not spoil the values. The literal is split
  // because a 0 directly after \xBF would be read as one more hex digit of the escape.
  const std::string good = write("good.txt",
                                 "\xEF\xBB\xBF"
                                 "0\r\n0.5\r\n1\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScriptedConsole console({c.path, good});
    // The limit of 4 lets the good file's three values through and refuses the five in many.txt.
    EXPECT_EQ(askStationFile(console, fileRow(), 4.0f), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_NE(console.transcript().find(" *** CANNOT USE FILE " + c.path + ": " + c.reason +
                                        " ***\n\n Enter Name Of File"),
              std::string::npos)
        << console.transcript();
  }
}

}  // namespace
}  // namespace kestrel
