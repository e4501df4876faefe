#include "files/output_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "../program/program_runner.h"
#include "console/interrupt.h"

namespace kestrel {
namespace {

using testing::makeScratchFolder;
using testing::readFile;

/// The names in a folder, dot files included.
std::vector<std::string> entriesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct stat statOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path << ": " << std::strerror(errno);
  return info;
}

/// Runs `body` in a child process and returns the text it returned there. As root the child
/// first becomes user and group 65534, so that permissions count; nullopt when it cannot.
std::optional<std::string> inChild(const std::function<std::string()>& body,
                                   bool unprivileged = false, long fileSizeLimit = -1) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
         ::setresuid(65534, 65534, 65534) != 0)) {
      ::_exit(3);
    }
    if (fileSizeLimit >= 0) {
      // As the program does: beyond the limit a write fails instead of killing.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const std::string result = body();
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string result;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

/// A scratch folder that user 65534 may work in.
std::string openScratchFolder() {
  const std::string folder = makeScratchFolder();
  ::chmod(folder.c_str(), 0777);
  return folder;
}

/// Makes the current folder one below `folder` whose absolute path is `length` bytes long,
/// going down through new folders step by step; returns a descriptor of the folder to come
/// back to.
int descendTo(const std::string& folder, std::size_t length) {
  const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (::chdir(folder.c_str()) != 0) return back;
  std::size_t reached = folder.size();
  while (reached < length) {
    const std::size_t step = std::min<std::size_t>(200, length - reached - 1);
    const std::string part(std::max<std::size_t>(step, 1), 'd');
    if (::mkdir(part.c_str(), 0755) != 0 || ::chdir(part.c_str()) != 0) {
      ADD_FAILURE() << "cannot descend: " << std::strerror(errno);
      break;
    }
    reached += 1 + part.size();
  }
  return back;
}

void comeBack(int back) {
  EXPECT_EQ(::fchdir(back), 0);
  ::close(back);
}

// ---- checking a name ----------------------------------------------------------------------

TEST(CheckOutputName, RefusesWithTheReasonAndCreatesNothing) {
  const std::string folder = makeScratchFolder();
  writeBytes(folder + "/plain.txt", "old");
  ::mkfifo((folder + "/pipe").c_str(), 0644);
  ::symlink("missing/wing.led", (folder + "/into-missing").c_str());
  ::symlink("loop-b", (folder + "/loop-a").c_str());
  ::symlink("loop-a", (folder + "/loop-b").c_str());
  struct Case {
    const char* label;
    std::string name;
    std::string reason;
  } cases[] = {
      {"empty", "", "no file name was given"},
      {"NUL", folder + std::string("/wing\0.led", 10), "the name holds a NUL character"},
      {"arrow key", folder + "/wing\x1b[D.led", "the name holds a control character"},
      {"tab", folder + "/wing\t.led", "the name holds a control character"},
      {"trailing CR", folder + "/wing.led\r", "the name holds a control character"},
      {"DEL", folder + "/wing\x7f.led", "the name holds a control character"},
      {"a folder", folder, "Is a directory"},
      {"a missing folder", folder + "/no/such/wing.led", "No such file or directory"},
      {"through a file", folder + "/plain.txt/wing.led", "Not a directory"},
      {"a name too long", folder + "/" + std::string(NAME_MAX + 1, 'w'), "File name too long"},
      {"a path too long", folder + "/" + std::string(PATH_MAX, '/') + "wing.led",
       "File name too long"},
      {"a pipe nobody reads", folder + "/pipe", "No such device or address"},
      {"a link into a missing folder", folder + "/into-missing", "No such file or directory"},
      {"a loop of links", folder + "/loop-a", "Too many levels of symbolic links"},
      {"a new name", folder + "/wing.led", ""},
      {"an existing file", folder + "/plain.txt", ""},
      {"a device", "/dev/null", ""},
      {"the longest name", folder + "/" + std::string(NAME_MAX, 'w'), ""},
  };
  const std::vector<std::string> before = entriesIn(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(checkOutputName(c.name), c.reason);
    EXPECT_EQ(entriesIn(folder), before);
  }
  EXPECT_EQ(readFile(folder + "/plain.txt"), "old");
}

// Checks in a row that share the folder's verdict: a folder is looked at again whenever the
// name's folder is not the one before, and a refused folder stays refused for its names. Run
// as an unprivileged user, for whom the shut folder is refused.
TEST(CheckOutputName, NamesInARowShareTheVerdictOfTheirFolderOnly) {
  const std::string folder = openScratchFolder();
  ::mkdir((folder + "/shut").c_str(), 0555);
  const struct {
    std::string name;
    std::string reason;
  } sequence[] = {
      {folder + "/a.led", ""},
      {folder + "/b.led", ""},
      {folder + "/no/such/c.led", "No such file or directory"},
      {folder + "/no/such/d.led", "No such file or directory"},
      {folder + "/e.led", ""},
      {folder + "/shut/f.led", "Permission denied"},
      {folder + "/shut/g.led", "Permission denied"},
      {folder + "/h.led", ""},
  };
  std::string expected;
  for (const auto& c : sequence) expected += c.reason + "\n";
  const std::optional<std::string> reasons = inChild(
      [&] {
        std::optional<FolderVerdict> last;
        std::string found;
        for (const auto& c : sequence) found += checkOutputName(c.name, last) + "\n";
        return found;
      },
      true);
  ASSERT_TRUE(reasons.has_value()) << "cannot run as user 65534";
  EXPECT_EQ(*reasons, expected);
}

TEST(CheckOutputName, PermissionsCountForTheFileAndItsFolder) {
  const std::string folder = openScratchFolder();
  ::mkdir((folder + "/locked").c_str(), 0555);
  writeBytes(folder + "/locked/mine.led", "old");
  ::chmod((folder + "/locked/mine.led").c_str(), 0666);
  writeBytes(folder + "/readonly.led", "old");
  ::chmod((folder + "/readonly.led").c_str(), 0444);
  struct Case {
    const char* label;
    std::string name;
    std::string reason;
  } cases[] = {
      {"a new name in a folder that may not be written", folder + "/locked/wing.led",
       "Permission denied"},
      {"a file that may not be written", folder + "/readonly.led", "Permission denied"},
      // It could only be written in place, and no copy of its old text could be kept.
      {"a writable file in a folder that may not be written", folder + "/locked/mine.led",
       "its folder may not be written, so it could only be written in place, with no copy of "
       "its old text beside it to survive an interruption; make the folder writable for you, "
       "or write to a new name and move it over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<std::string> reason =
        inChild([&] { return checkOutputName(c.name); }, true);
    ASSERT_TRUE(reason.has_value()) << "cannot run as user 65534";
    EXPECT_EQ(*reason, c.reason);
  }
}

// ---- writing ------------------------------------------------------------------------------

TEST(WriteOutputFile, ANewFileGetsTheModeOfTheUmaskAndNoFsyncNeeded) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    const std::string folder = makeScratchFolder();
    const mode_t previous = ::umask(mask);
    const std::string reason = writeOutputFile(folder + "/wing.led", "new\r\n");
    ::umask(previous);
    EXPECT_EQ(reason, "");
    EXPECT_EQ(readFile(folder + "/wing.led"), "new\r\n");
    EXPECT_EQ(statOf(folder + "/wing.led").st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(entriesIn(folder), std::vector<std::string>{"wing.led"});
  }
}

TEST(WriteOutputFile, AReplacedFileKeepsItsMode) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0755}, mode_t{0444}}) {
    SCOPED_TRACE(mode);
    const std::string folder = makeScratchFolder();
    const std::string path = folder + "/wing.led";
    writeBytes(path, "old");
    ::chmod(path.c_str(), mode);
    if (mode == 0444 && ::geteuid() != 0) continue;  // only root may write it
    EXPECT_EQ(writeOutputFile(path, "new"), "");
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(statOf(path).st_mode & 07777, mode);
    EXPECT_EQ(entriesIn(folder), std::vector<std::string>{"wing.led"});
  }
}

TEST(WriteOutputFile, AReplacedFileKeepsItsOwnerWherePermitted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string folder = makeScratchFolder();
  const std::string path = folder + "/wing.led";
  writeBytes(path, "old");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  const ino_t before = statOf(path).st_ino;
  EXPECT_EQ(writeOutputFile(path, "new"), "");
  const struct stat after = statOf(path);
  EXPECT_NE(after.st_ino, before) << "replaced by a new file, not written in place";
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  EXPECT_EQ(readFile(path), "new");
}

TEST(WriteOutputFile, WritesInPlaceWhereANewFileWouldChangeWhatTheNameIs) {
  struct Case {
    const char* label;
    /// Prepares the folder and returns the name to write (the old file holds "old").
    std::function<std::string(const std::string&)> prepare;
    std::vector<std::string> otherNames;  ///< names that must show the new text too
    bool unprivileged;
  } cases[] = {
      {"a file with another hard link",
       [](const std::string& f) {
         writeBytes(f + "/wing.led", "old");
         ::link((f + "/wing.led").c_str(), (f + "/copy.led").c_str());
         return f + "/wing.led";
       },
       {"copy.led"}, false},
      {"another user's writable file in a sticky folder",
       [](const std::string& f) {
         ::mkdir((f + "/sticky").c_str(), 01777);
         ::chmod((f + "/sticky").c_str(), 01777);
         writeBytes(f + "/sticky/wing.led", "old");
         ::chmod((f + "/sticky/wing.led").c_str(), 0666);
         return f + "/sticky/wing.led";
       },
       {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string folder = openScratchFolder();
    const std::string name = c.prepare(folder);
    const struct stat before = statOf(name);
    const std::optional<std::string> reason =
        inChild([&] { return writeOutputFile(name, "new text"); }, c.unprivileged);
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, "");
    EXPECT_EQ(readFile(name), "new text");
    const struct stat after = statOf(name);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    for (const std::string& other : c.otherNames) EXPECT_EQ(readFile(folder + "/" + other), "new text");
    const std::string parent = name.substr(0, name.rfind('/'));
    for (const std::string& entry : entriesIn(parent)) {
      EXPECT_EQ(entry.find("kestrel-"), std::string::npos) << entry;
    }
  }
}

TEST(WriteOutputFile, ALinkIsWrittenThroughAndStaysALink) {
  struct Case {
    const char* label;
    std::string link;    ///< what the link "wing.led" in the folder points to
    std::string target;  ///< the file that must receive the text, relative to the folder
    bool targetExists;
  } cases[] = {
      {"a live link", "shared/wing.led", "shared/wing.led", true},
      {"a dangling link", "shared/new.led", "shared/new.led", false},
      {"a dangling link into a linked folder", "elsewhere/new.led", "shared/new.led", false},
      {"a chain of relative links", "shared/hop", "shared/wing.led", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string folder = makeScratchFolder();
    ::mkdir((folder + "/shared").c_str(), 0755);
    ::symlink("shared", (folder + "/elsewhere").c_str());
    ::symlink("wing.led", (folder + "/shared/hop").c_str());
    if (c.targetExists) writeBytes(folder + "/" + c.target, "old");
    ASSERT_EQ(::symlink(c.link.c_str(), (folder + "/wing.led").c_str()), 0);
    EXPECT_EQ(checkOutputName(folder + "/wing.led"), "");
    EXPECT_EQ(writeOutputFile(folder + "/wing.led", "new"), "");
    struct stat info {};
    ASSERT_EQ(::lstat((folder + "/wing.led").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile(folder + "/" + c.target), "new");
    for (const std::string& entry : entriesIn(folder + "/shared")) {
      EXPECT_EQ(entry.find("kestrel-"), std::string::npos) << entry;
    }
  }
}

TEST(WriteOutputFile, ADeepCurrentFolderWorksForNewAndExistingNames) {
  // Around PATH_MAX an absolute path to the file, or to a temporary file beside it, no longer
  // fits; beyond it not even the folder's own absolute path does.
  for (const std::size_t depth : {std::size_t{4000}, std::size_t{4075}, std::size_t{4090},
                                  std::size_t{5000}}) {
    SCOPED_TRACE(depth);
    const int back = descendTo(makeScratchFolder(), depth);
    writeBytes("old.led", "old");
    ::mkdir("shared", 0755);
    writeBytes("shared/linked.led", "old");
    ::symlink("shared/linked.led", "link.led");
    for (const char* name : {"new.led", "old.led", "link.led"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(checkOutputName(name), "");
      EXPECT_EQ(writeOutputFile(name, "new"), "");
      EXPECT_EQ(readFile(name), "new");
    }
    EXPECT_EQ(readFile("shared/linked.led"), "new");
    EXPECT_EQ(entriesIn("."), (std::vector<std::string>{"link.led", "new.led", "old.led",
                                                         "shared"}));
    comeBack(back);
  }
}

TEST(WriteOutputFile, DevicesAndPipesAreWrittenDirectly) {
  EXPECT_EQ(writeOutputFile("/dev/null", "text"), "");
  EXPECT_EQ(writeOutputFile("/dev/full", "text"), "No space left on device");
  struct stat info {};
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));

  const std::string folder = makeScratchFolder();
  const std::string pipe = folder + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_EQ(writeOutputFile(pipe, "text"), "No such device or address");
  // With a reader: the name is checked first and written later, as in the dialogue; the reader
  // must see everything and the end only after it.
  const std::string text(200000, 'x');
  std::string received;
  std::thread reader([&] { received = readFile(pipe); });
  while (checkOutputName(pipe) != "") std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(writeOutputFile(pipe, text), "");
  reader.join();
  EXPECT_TRUE(received == text) << received.size() << " bytes received";
  EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode));
}

TEST(WriteOutputFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  struct Case {
    const char* label;
    bool hardLinked;  ///< written in place instead of replaced
  } cases[] = {{"replaced by renaming", false}, {"written in place", true}};
  const std::string old(100, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string folder = makeScratchFolder();
    const std::string path = folder + "/wing.led";
    writeBytes(path, old);
    if (c.hardLinked) ::link(path.c_str(), (folder + "/copy.led").c_str());
    const std::optional<std::string> reason =
        inChild([&] { return writeOutputFile(path, std::string(5000, 'n')); }, false, 1024);
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, "File too large");
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(entriesIn(folder).size(), c.hardLinked ? 2u : 1u);
  }
}

/// Whether the process has a file in `folder` open, named or not.
bool hasFileOpenIn(pid_t pid, const std::string& folder) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (const std::string& entry : entriesIn(fds)) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink((fds + "/" + entry).c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)).starts_with(folder + "/")) {
      return true;
    }
  }
  return false;
}

// A signal while the new file is written, even one that cannot be caught, leaves the old file
// as it was and nothing beside it: the new file has no name until it is complete (and a
// temporary one is removed by the handlers where the file system cannot make unnamed files).
TEST(WriteOutputFile, ASignalWhileWritingLeavesNothingBehind) {
  // With the program's handlers (a terminal run) and without (a piped or command-line run).
  for (const auto& [signalNumber, handlers] :
       {std::pair{SIGTERM, true}, std::pair{SIGKILL, true}, std::pair{SIGTERM, false},
        std::pair{SIGINT, false}}) {
    SCOPED_TRACE(::testing::Message() << signalNumber << (handlers ? " with" : " without")
                                      << " handlers");
    const std::string folder = makeScratchFolder();
    const std::string path = folder + "/wing.led";
    writeBytes(path, "old");
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (handlers) installInterruptHandlers();
      // Large enough to take a while to write, so that the signal comes while it is written.
      const std::string text(256u << 20, 'n');
      writeOutputFile(path, text);
      ::_exit(0);
    }
    // Waits for the new file to be opened, then signals.
    bool seen = false;
    for (int i = 0; i < 20000 && !seen; ++i) {
      seen = hasFileOpenIn(pid, folder);
      if (!seen) ::usleep(500);
    }
    ::kill(pid, signalNumber);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(seen) << "the new file was never opened";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
    EXPECT_EQ(entriesIn(folder), std::vector<std::string>{"wing.led"});
    EXPECT_EQ(readFile(path), "old");
  }
}

/// Forks a child that writes the text under the name and ends; returns its id.
pid_t writeInChild(const std::string& name, const std::string& text) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(writeOutputFile(name, text).empty() ? 0 : 1);
  return pid;
}

/// The name of the copy an in-place write keeps of the file's old text: the file's device and
/// inode, so that any of its names finds it.
std::string keptCopyOf(const std::string& folder, const std::string& path) {
  const struct stat file = statOf(path);
  return folder + "/.kestrel-old-" + std::to_string(file.st_dev) + "-" +
         std::to_string(file.st_ino);
}

/// What a check says of a name whose in-place write was cut short.
std::string cutShort(const std::string& copy, const std::string& name) {
  return "a write of it was cut short and may have left it half new: " + copy +
         " holds its whole old text; put it back with cp -- '" + copy + "' '" + name +
         "' and remove the copy, or remove the copy to keep the file as it is";
}

// A kill during an in-place write cannot leave the old text lost: it stands whole in a copy
// beside the file until the new text is on disk, and a later run that finds the copy, through
// any name of the file, says so and how to put it back, and leaves both as they are.
TEST(WriteOutputFile, AKillDuringAnInPlaceWriteLeavesTheOldTextBesideTheFile) {
  const std::string folder = makeScratchFolder();
  const std::string path = folder + "/wing.led";
  // Not a whole number of read buffers: the copy must end where the old text does.
  const std::string old((64u << 20) + 7, 'o');
  writeBytes(path, old);
  const std::string copy = keptCopyOf(folder, path);
  ASSERT_EQ(::link(path.c_str(), (folder + "/other.led").c_str()), 0);
  const pid_t pid = writeInChild(path, std::string(256u << 20, 'n'));
  bool seen = false;
  for (int i = 0; i < 20000 && !seen; ++i) {
    seen = ::access(copy.c_str(), F_OK) == 0;
    if (!seen) ::usleep(200);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(seen) << "no copy of the old text was made";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the kill";
  EXPECT_TRUE(readFile(copy) == old);
  EXPECT_EQ(checkOutputName(path), cutShort(copy, path));
  EXPECT_EQ(writeOutputFile(path, "newer"), cutShort(copy, path));
  // The copy is the file's, not its name's: another name of it finds it too.
  const std::string other = folder + "/other.led";
  EXPECT_EQ(checkOutputName(other), cutShort(copy, other));
  EXPECT_EQ(writeOutputFile(other, "newer"), cutShort(copy, other));
  EXPECT_TRUE(readFile(copy) == old);
  EXPECT_NE(readFile(path), "newer");
  // Once the copy is gone, the file is written as before and no copy stays.
  ::unlink(copy.c_str());
  EXPECT_EQ(writeOutputFile(path, "newer"), "");
  EXPECT_EQ(readFile(folder + "/other.led"), "newer");
  EXPECT_EQ(entriesIn(folder), (std::vector<std::string>{"other.led", "wing.led"}));
}

// Two runs writing the same hard-linked file in place at once take turns: the file ends as the
// one or the other text, whole.
TEST(WriteOutputFile, TwoInPlaceWritersTakeTurns) {
  const std::string folder = makeScratchFolder();
  const std::string path = folder + "/wing.led";
  writeBytes(path, "old");
  ASSERT_EQ(::link(path.c_str(), (folder + "/other.led").c_str()), 0);
  const std::string first(24u << 20, 'a'), second(16u << 20, 'b');
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const pid_t one = writeInChild(path, first), two = writeInChild(path, second);
    int status = 0;
    ::waitpid(one, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::waitpid(two, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string result = readFile(path);
    EXPECT_TRUE(result == first || result == second) << result.size();
    EXPECT_EQ(entriesIn(folder), (std::vector<std::string>{"other.led", "wing.led"}));
  }
}

}  // namespace
}  // namespace kestrel
