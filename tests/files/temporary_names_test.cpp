// The temporaries of runs on file systems without unnamed files: their names, and which of
// them a later run removes.
#include "files/temporary_names.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../program/program_runner.h"

namespace kestrel {
namespace {

/// The id of a process that has ended (and been waited for).
pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

TEST(TemporaryNames, TheNameCarriesTheProcessAndIsToldApart) {
  const std::string name = freshTemporaryName("out/wing.led");
  EXPECT_TRUE(name.starts_with("out/.wing.led.kestrel-" + std::to_string(::getpid()) + "-"))
      << name;
  long pid = 0;
  EXPECT_TRUE(isTemporaryName(baseOf(name), pid));
  EXPECT_EQ(pid, ::getpid());
  for (const char* other : {"wing.led", ".wing.led.kestrel-old", ".kestrel-old-2049-123456",
                            ".wing.led.kestrel-12x-abcdef", ".wing.led.kestrel-12-abcde"}) {
    SCOPED_TRACE(other);
    EXPECT_FALSE(isTemporaryName(other, pid));
  }
}

// Only a leftover is removed: its process gone and its lock free. A live process's temporary
// stays, and so does one whose lock is still held (a process the id does not reach, such as
// one in another pid namespace).
TEST(TemporaryNames, OnlyTheLeftoversOfEndedProcessesAreRemoved) {
  const std::string folder = testing::makeScratchFolder();
  const std::string dead = std::to_string(endedProcess());
  const std::string left = folder + "/.a.led.kestrel-" + dead + "-abcdef";
  const std::string live = folder + "/.b.led.kestrel-" + std::to_string(::getpid()) + "-abcdef";
  const std::string held = folder + "/.c.led.kestrel-" + dead + "-ghijkl";
  const std::string plain = folder + "/.d.led.kestrel-old";
  for (const std::string& path : {left, live, held, plain}) std::ofstream(path) << "text";
  const int lock = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  // The lock belongs to another open file: a child holds it while the sweep runs.
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::sleep(5);
    ::_exit(0);
  }
  ::close(lock);
  removeStaleTemporaries(folder);
  EXPECT_FALSE(testing::fileExists(left));
  EXPECT_TRUE(testing::fileExists(live));
  EXPECT_TRUE(testing::fileExists(held));
  EXPECT_TRUE(testing::fileExists(plain));
  ::kill(holder, SIGKILL);
  int status = 0;
  ::waitpid(holder, &status, 0);
}

}  // namespace
}  // namespace kestrel
