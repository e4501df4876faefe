#include "writers/autocad_writer.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrel {
namespace {

using writertest::crLfText;
using writertest::fivePointSection;

const std::string kFivePointScript =
    crLfText({"LIMITS OFF", "POINT 0,0", "LINE 0,0 1,0 ", "PLINE",
              "0.0000000,0.0000000", "0.0987654,0.0521234", "0.4000000,0.0612347",
              "0.7500000,0.0300012", "1.0000000,0.0012600", " PLINE",
              "0.0000000,0.0000000", "0.1012346,-.0500000", "0.4000000,-.0401236",
              "0.7500000,-.0150001", "1.0000000,-.0012600", " LIMITS ON"});

const std::string kRefusal = " ERROR: Output Filename Must Have A .SCR Extension";

struct ScriptRun {
  std::string finalName;
  std::string transcript;
};

/// Opens `firstName` in `folder`, runs the writer with the answers and commits the file.
ScriptRun writeScript(const std::string& folder, const std::string& firstName,
                      const std::vector<std::string>& answers) {
  Workspace w = fivePointSection();
  ScriptedConsole console(answers);
  OutputFile file;
  std::string reason;
  EXPECT_TRUE(file.open(folder + "/" + firstName, reason)) << reason;
  writeAutocadScript(w, console, file);
  EXPECT_TRUE(file.commit(reason)) << reason;
  EXPECT_EQ(console.answersLeft(), 0u);
  return {file.name(), console.transcript()};
}

TEST(AutocadWriter, ScriptExtensionTest) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"WING.SCR", true}, {"wing.scr", true}, {"WINGSCR", true}, {"scr", true},
      {"wing.Scr", false}, {"WING.TXT", false}, {"wing.scr ", false}, {"CR", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasScriptExtension(c.name), c.accepted);
  }
}

TEST(AutocadWriter, AcceptedNamesGetTheScriptWithoutAQuestion) {
  for (const char* name : {"WING.SCR", "wing.scr", "WINGSCR"}) {
    SCOPED_TRACE(name);
    const std::string folder = testing::makeScratchFolder();
    const ScriptRun run = writeScript(folder, name, {});
    EXPECT_EQ(run.finalName, folder + "/" + name);
    EXPECT_EQ(testing::readFile(folder + "/" + name), kFivePointScript);
    EXPECT_EQ(run.transcript, "\n");
  }
}

TEST(AutocadWriter, ARefusedNameStaysEmptyAndTheSecondNameIsTakenAsItIs) {
  for (const char* name : {"wing.Scr", "WING.TXT"}) {
    SCOPED_TRACE(name);
    const std::string folder = testing::makeScratchFolder();
    // The second name is not tested: a .txt name is written to as well.
    const std::string second = folder + "/second.txt";
    const ScriptRun run = writeScript(folder, name, {second});
    EXPECT_EQ(run.finalName, second);
    EXPECT_TRUE(testing::fileExists(folder + "/" + name));
    EXPECT_EQ(testing::readFile(folder + "/" + name), "");
    EXPECT_EQ(testing::readFile(second), kFivePointScript);
    EXPECT_EQ(run.transcript, "\n" + kRefusal +
                                  "\n Enter The Filename For Output Of The Coordinates? " +
                                  second + "\n");
  }
}

TEST(AutocadWriter, ARefusedNameReplacesAnOldFileByAnEmptyOne) {
  const std::string folder = testing::makeScratchFolder();
  {
    OutputFile old;
    std::string reason;
    ASSERT_TRUE(old.open(folder + "/wing.txt", reason));
    old.writeLine("old contents");
    ASSERT_TRUE(old.commit(reason));
  }
  writeScript(folder, "wing.txt", {folder + "/wing.scr"});
  EXPECT_EQ(testing::readFile(folder + "/wing.txt"), "");
  EXPECT_EQ(testing::readFile(folder + "/wing.scr"), kFivePointScript);
}

TEST(AutocadWriter, ASecondNameThatCannotBeCreatedIsAskedAgain) {
  const std::string folder = testing::makeScratchFolder();
  const std::string missing = folder + "/no-such-folder/wing.scr";
  const ScriptRun run = writeScript(folder, "wing.dwg", {"", missing, folder + "/wing.scr"});
  EXPECT_EQ(run.finalName, folder + "/wing.scr");
  EXPECT_EQ(testing::readFile(folder + "/wing.scr"), kFivePointScript);
  EXPECT_FALSE(testing::fileExists(missing));
  EXPECT_NE(run.transcript.find("Coordinates? \n *** CANNOT CREATE FILE : no file name was given "
                                "***\n Enter The Filename"),
            std::string::npos);
  EXPECT_NE(run.transcript.find(" *** CANNOT CREATE FILE " + missing + ": "), std::string::npos);
}

TEST(AutocadWriter, LineNumbersOfTheTwoPolylines) {
  const std::string folder = testing::makeScratchFolder();
  writeScript(folder, "wing.scr", {});
  const std::vector<std::string> lines = testing::splitCrLfLines(testing::readFile(folder + "/wing.scr"));
  // 2N + 6 lines; the last upper point is line N + 4, " PLINE" line N + 5.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[8], "1.0000000,0.0012600");
  EXPECT_EQ(lines[9], " PLINE");
}

}  // namespace
}  // namespace kestrel
