// Default names and where a run's files go.
#include "cli/file_names.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// A text that does not parse fails the running test and is named in the message, yet a default
// designation still comes back, so the remaining checks go on. ASSERT_TRUE cannot stand here,
// because it returns without a value.
ParsedDesignation designation(const char* text) {
  const std::optional<ParsedDesignation> parsed = parseDesignation(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(ParsedDesignation{});
}

// The NACA prefix and its blank end up as a bare lower-case naca, the digit in brackets is
// dropped, and BICONVEX:0.060 keeps its own prefix but loses the trailing zero, giving
// biconvex0.06.
TEST(FileNames, DefaultNameIsTheLowerCaseDesignationAndTheExtension) {
  const struct {
    const char* designation;
    const char* extension;
    const char* name;
  } cases[] = {
      {"2412", "led", "naca2412.led"},     {"NACA 0012", "dat", "naca0012.dat"},
      {"23112", "epp", "naca23112.epp"},   {"0012-63", "scr", "naca0012-63.scr"},
      {"16-212", "wib", "naca16-212.wib"}, {"65(2)-415", "dat", "naca65-415.dat"},
      {"64a210", "sd", "naca64a210.sd"},   {"BICONVEX:0.060", "vsa", "biconvex0.06.vsa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    EXPECT_EQ(defaultFileName(designation(c.designation), c.extension), c.name);
  }
}

TEST(FileNames, EachDesignationGetsItsFileHereInAFolderOrTheOneNameGiven) {
  const struct {
    std::vector<const char*> designations;
    const char* destination;
    // Decides how a destination that is not empty is read. With true the names go under it, after
    // a single slash for both out and out/; with false it is itself the name, so wing.led and -
    // come back unchanged.
    bool isFolder;
    std::vector<std::string> names;
  } cases[] = {
      {{"2412"}, "", false, {"naca2412.led"}},
      {{"2412", "0012"}, "", false, {"naca2412.led", "naca0012.led"}},
      {{"2412"}, "wing.led", false, {"wing.led"}},
      {{"2412"}, "-", false, {"-"}},
      {{"2412", "0012"}, "out", true, {"out/naca2412.led", "out/naca0012.led"}},
      {{"2412", "0012"}, "out/", true, {"out/naca2412.led", "out/naca0012.led"}},
      {{"2412"}, "/tmp", true, {"/tmp/naca2412.led"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    std::vector<ParsedDesignation> parsed;
    for (const char* text : c.designations) parsed.push_back(designation(text));
    const FileNames files = fileNames(parsed, "led", c.destination, c.isFolder);
    EXPECT_EQ(files.refusal, "");
    EXPECT_EQ(files.names, c.names);
  }
}

TEST(FileNames, TwoDesignationsMayNotShareAFile) {
  // The low-drag range does not enter the section, nor the name.
  const FileNames files = fileNames(
      {designation("2412"), designation("65(2)-415"), designation("65-415")}, "dat", "out", true);
  // The last two designations both come to naca65-415.dat, while 2412 clashes with neither. The
  // refusal gives the path with its folder.
  EXPECT_EQ(files.refusal, "two sections would both be written to out/naca65-415.dat");
}

}  // namespace
}  // namespace kestrel
