// The operations and fits from the command line: what the files and the summary record, and
// that a refused operation writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_runner.h"
#include "program_runner.h"

namespace kestrel::testing {
namespace {

std::string readText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(OperationsCommandLine, TheJsonFileRecordsTheOperationsAndTheFits) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run =
      runCommand({"2412", "-f", "json", "-o", "s.json", "--flap", "0.7,0.5t,10", "--blend",
                  "0012,0.3", "--fit", "cst:8", "--fit", "naca", "-q"},
                 folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string json = readText(folder + "/s.json");
  for (const char* member :
       {"\"flap\": \"0.7,0.5t,10\"", "\"blend\": \"0012,0.3\"", "\"fit\": \"cst:8,naca\"",
        "\"cst\": {", "\"order\": 8", "\"largest_distance\"", "\"nearest\": \"",
        "\"four_digit\": {", "\"five_digit\": {", "\"thickness_laid_off\""}) {
    EXPECT_NE(json.find(member), std::string::npos) << member;
  }
}

TEST(OperationsCommandLine, TheSummaryGivesTheFits) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand({"23012", "--fit", "naca", "--fit", "cst:8", "--summary",
                                     "-q", "-o", "s.dat"},
                                    folder);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_NE(run.errors.find("NACA 23012: CST order 8 fits within "), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("NACA 23012: nearest NACA 23012; 4-digit "), std::string::npos)
      << run.errors;
}

TEST(OperationsCommandLine, ARefusedOperationWritesNothing) {
  const std::string folder = makeScratchFolder();
  const ProgramRun run = runCommand({"2412", "--flap", "0.7,0.2,10", "-o", "s.dat"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("2412: --flap: the hinge must lie inside the section"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(std::filesystem::exists(folder + "/s.dat"));
}

}  // namespace
}  // namespace kestrel::testing
