/*
 * Checks the two ways of filling a workspace's stations: typed at a console and read from a file
 * on disk. The tests hand a freshly allocated workspace to the function called, then look at
 * pointCount, at inputStations, whose points start at index 1, and at the text shown or returned.
 * Typed entry refuses wrong answers and asks again. File loading returns an empty string on
 * success or the reason for refusal, and readStationsFromFile puts that reason in its message
 * before asking for another name.
 */
#include "stations/station_input.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/scripted_console.h"
#include "../program/program_runner.h"

namespace kestrel {
namespace {

Workspace emptyWorkspace() {
  Workspace w;
  allocateWorkspace(w);
  return w;
}

TEST(ManualEntry, AcceptsPointsFromZeroToOne) {
  Workspace w = emptyWorkspace();
  ScriptedConsole console({"3", "0", "0.4", "1"});
  enterStationsManually(w, console);
  EXPECT_EQ(w.pointCount, 3.0f);
  EXPECT_EQ(w.inputStations[1], 0.0f);
  EXPECT_EQ(w.inputStations[2], 0.4f);
  EXPECT_EQ(w.inputStations[3], 1.0f);
  // The whole transcript is compared, scripted answers included, so a changed blank or line break
  // in a prompt fails here.
  EXPECT_EQ(console.transcript(),
            " You Have Chosen Manual Entry\n"
            " How Many Points Are You Going To Enter? 3\n"
            " Ok, Now Enter The Points, The First Being 0 And The Last Being 1\n\n"
            " Point Number   1 = \n? 0\n"
            " Point Number   2 = \n? 0.4\n"
            " Point Number   3 = \n? 1\n");
}

TEST(ManualEntry, WrongEndsAskForEveryPointAgainWithTheSameCount) {
  Workspace w = emptyWorkspace();
  // An empty answer for point 1 is the leading edge 0.
  ScriptedConsole console({"2", "0.001", "1", "0", "0.99", "", "1"});
  // The last two answers are the ones kept: 0.99 as the last point sends the entry back to point
  // 1, where the empty answer and 1 complete it.
  enterStationsManually(w, console);
  EXPECT_EQ(w.pointCount, 2.0f);
  EXPECT_EQ(w.inputStations[1], 0.0f);
  EXPECT_EQ(w.inputStations[2], 1.0f);
  const std::string& text = console.transcript();
  EXPECT_NE(text.find(" *** THE FIRST POINT IS NOT 0, TRY AGAIN ***\n\n Point Number   1"),
            std::string::npos);
  EXPECT_NE(text.find(" *** THE LAST POINT IS NOT 1, TRY AGAIN ***\n\n Point Number   1"),
            std::string::npos);
  // A repeated count question would put the match of rfind later than that of find.
  EXPECT_EQ(text.find("How Many Points"), text.rfind("How Many Points"));
}

TEST(ManualEntry, CountsThatCannotWorkAreAskedAgain) {
  Workspace w = emptyWorkspace();
  // 0 and 1 are too few, 2.5 is not whole and 401 is one too many; then 2 is accepted, with 0 and
  // 1 as its points.
  ScriptedConsole console({"0", "1", "2.5", "401", "2", "0", "1"});
  enterStationsManually(w, console);
  EXPECT_EQ(w.pointCount, 2.0f);
  const std::string message =
      " *** THE NUMBER OF POINTS MUST BE A WHOLE NUMBER FROM 2 TO 400 ***\n";
  std::size_t refusals = 0;
  for (std::size_t at = console.transcript().find(message); at != std::string::npos;
       at = console.transcript().find(message, at + 1)) {
    ++refusals;
  }
  EXPECT_EQ(refusals, 4u);
}

class StationFile : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::makeScratchFolder(); }
  // Binary mode keeps "\r\n" and control bytes as given. The temporary stream closes at the end of
  // its statement, so the text is on disk before the path is returned.
  std::string write(const std::string& name, const std::string& text) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string folder_;
};

TEST_F(StationFile, NumbersSeparatedByLineBreaksCommasOrBlanks) {
  for (const char* text : {"0\n0.25\n0.5\n0.75\n1\n", "0,0.25,0.5,0.75,1", "0 0.25 0.5 0.75 1",
                           "0, 0.25\r\n0.5\t0.75 ,1\n\n"}) {
    SCOPED_TRACE(text);
    Workspace w = emptyWorkspace();
    EXPECT_EQ(loadStationFile(write("stations.txt", text), w), "");
    EXPECT_EQ(w.pointCount, 5.0f);
    EXPECT_EQ(w.inputStations[2], 0.25f);
    EXPECT_EQ(w.inputStations[5], 1.0f);
  }
  // Files get no end checks.
  Workspace w = emptyWorkspace();
  // As typed ends, 0.01 and 0.99 would each be refused.
  EXPECT_EQ(loadStationFile(write("open.txt", "0.01 0.5 0.99"), w), "");
  EXPECT_EQ(w.inputStations[3], 0.99f);
}

TEST_F(StationFile, UnusableFilesAreRefusedWithTheReason) {
  std::string millions;
  for (int i = 0; i < 1000000; ++i) millions += "0.5\n";
  // Filling the table also writes the files. The binary text is given its length, 9, to keep its
  // two zero bytes, and 1e39 lies beyond the largest float, about 3.4e38.
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {folder_ + "/missing.txt", "No such file or directory"},
      {folder_, "it is a folder"},
      {write("empty.txt", ""), "it holds fewer than 2 values"},
      {write("one.txt", "0\n"), "it holds fewer than 2 values"},
      {write("word.txt", "0 0.5 half 1"), "value 3 is not a number"},
      {write("binary.bin", std::string("\x7f" "ELF\x02\x01\x01\0\0", 9)), "value 1 is not a number"},
      {write("huge.txt", "0 1e39 1"), "value 2 is too large"},
      {write("many.txt", millions), "it holds more than 400 values"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Workspace w = emptyWorkspace();
    EXPECT_EQ(loadStationFile(c.path, w), c.reason);
    // No partial count may remain: word.txt holds two good values before the bad one, yet the
    // count is 0.
    EXPECT_EQ(w.pointCount, 0.0f);
  }
}

TEST_F(StationFile, NameIsAskedAgainUntilTheFileCanBeUsed) {
  Workspace w = emptyWorkspace();
  const std::string good = write("good.txt", "0 0.5 1");
  ScriptedConsole console({folder_ + "/nothing.txt", good});
  readStationsFromFile(w, console);
  EXPECT_EQ(w.pointCount, 3.0f);
  EXPECT_NE(console.transcript().find(" *** CANNOT USE FILE " + folder_ +
                                      "/nothing.txt: No such file or directory ***\n"),
            std::string::npos);
  // Searching backwards from position 0 can match only there, so this requires the transcript to
  // begin with the prompt.
  EXPECT_EQ(console.transcript().rfind("\n Enter Name Of File Containing Values? ", 0), 0u);
}

}  // namespace
}  // namespace kestrel
