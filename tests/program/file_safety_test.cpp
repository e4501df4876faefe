// Whole-program runs against what other processes and other users leave in the way: a lock
// held by another process, a file's access control list and attributes, another user's link in
// a folder everyone may write in, and file systems without unnamed temporary files or modes
// (FUSE ones, where the machine has them: bindfs and fusefat).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

#include "command_runner.h"
#include "fault_runner.h"

namespace kestrel::testing {
namespace {

const std::string kOld = "old text\r\n";

/// The text `run` wrote to standard error in `folder` so far.
std::string errorsSoFar(const ScratchFolder& folder) { return readFile(folder / ".stderr"); }

// Another process holds the lock of a file written in place: the dialogue says at once that
// it waits and for which file, and writes the file once the lock is let go; the command line
// gives up after --lock-wait seconds with exit status 1 and the file as it was.
TEST(FileSafety, ALockHeldByAnotherProcessIsWaitedForABoundedTime) {
  ScratchFolder folder;
  folder.write("wing.led", kOld);
  ASSERT_EQ(::link((folder / "wing.led").c_str(), (folder / "other.led").c_str()), 0);
  const int held = ::open((folder / "wing.led").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const ProgramRun gaveUp =
      runBinary(folder.path(), "", "--lock-wait 0.3 -o other.led 2412 < /dev/null");
  EXPECT_EQ(gaveUp.exitCode, 1);
  EXPECT_EQ(gaveUp.errors,
            "kestrel: another run is writing other.led; waiting for it (at most 0.3 s)\n"
            "kestrel: cannot write other.led: another run has been writing it for 0.3 s; try "
            "again once it is done (--lock-wait sets how long to wait)\n");
  EXPECT_EQ(readFile(folder / "wing.led"), kOld);

  InteractiveRun dialogue(folder.path());
  for (const char* answer : {"", "", "", "21", "2", "4", "12", "", "n", "wing.led", ""}) {
    dialogue.send(answer);
  }
  const std::string notice =
      "kestrel: another run is writing wing.led; waiting for it (at most 10 s)\n";
  bool noticed = false;
  for (int i = 0; i < 2000 && !noticed; ++i) {
    noticed = errorsSoFar(folder) == notice;
    if (!noticed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(noticed) << errorsSoFar(folder);
  EXPECT_EQ(readFile(folder / "wing.led"), kOld) << "written while the lock was held";
  ::close(held);
  const int status = dialogue.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << errorsSoFar(folder);
  EXPECT_NE(readFile(folder / "wing.led"), kOld);
  EXPECT_EQ(readFile(folder / "other.led"), readFile(folder / "wing.led"));
}

/// The access control list that gives user 65534 read and write access: owner rw, that user
/// rw, the group r, the mask rw, others nothing (the system's binary form: a version, then
/// tag, permissions and id for each entry).
std::string namedUserAcl() {
  const auto entry = [](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &tag, 2);
    std::memcpy(bytes.data() + 2, &permissions, 2);
    std::memcpy(bytes.data() + 4, &id, 4);
    return bytes;
  };
  const std::uint32_t version = 2, none = 0xffffffff;
  std::string acl(4, '\0');
  std::memcpy(acl.data(), &version, 4);
  return acl + entry(0x01, 6, none) + entry(0x02, 6, 65534) + entry(0x04, 4, none) +
         entry(0x10, 6, none) + entry(0x20, 0, none);
}

std::string attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "(none: " + std::string(std::strerror(errno)) + ")"
               : std::string(value, static_cast<std::size_t>(n));
}

// A replaced file keeps its access control list and its other attributes, and so neither
// loses the named user's access nor gives its group the mask's write access.
TEST(FileSafety, AReplacedFileKeepsItsAccessListAndAttributes) {
  ScratchFolder folder;
  const std::string path = folder / "wing.led";
  folder.write("wing.led", kOld);
  const std::string acl = namedUserAcl();
  if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      ::setxattr(path.c_str(), "user.origin", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "the scratch folder's file system keeps no access lists or user "
                    "attributes: "
                 << std::strerror(errno);
  }
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const ProgramRun run = runBinary(folder.path(), "", "-q -o wing.led 2412 < /dev/null");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_NE(readFile(path), kOld);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
  EXPECT_EQ(attribute(path, "user.origin"), "kept");
  // The named user may still write it.
  const std::optional<std::string> user = unprivilegedPrefix(folder.path());
  if (!user) GTEST_SKIP() << "as root, and setpriv cannot run as user 65534";
  EXPECT_EQ(std::system((*user + " test -w '" + path + "'").c_str()), 0);
}

/// Makes the symbolic link `link` to `target` as user 65534; false when that cannot be.
bool linkAsUnprivileged(const std::string& target, const std::string& link) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
        ::setresuid(65534, 65534, 65534) != 0) {
      ::_exit(3);
    }
    ::_exit(::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a sticky folder everyone may write in, another user's link is not followed (as the
// system's protection for such folders has it): root's run cannot be turned into a write of a
// file that user may not touch. The folder owner's own link is followed.
TEST(FileSafety, AnotherUsersLinkInAStickyFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a link as another user";
  ScratchFolder folder;
  ::mkdir((folder / "private").c_str(), 0700);
  folder.write("private/secret.led", kOld);
  ::mkdir((folder / "shared").c_str(), 01777);
  ::chmod((folder / "shared").c_str(), 01777);
  ::chmod(folder.path().c_str(), 0755);
  if (!linkAsUnprivileged(folder / "private/secret.led", folder / "shared/theirs.led")) {
    GTEST_SKIP() << "user 65534 cannot make a link here";
  }
  ASSERT_EQ(::symlink((folder / "private/secret.led").c_str(), (folder / "shared/ours.led").c_str()), 0);
  const ProgramRun refused = runBinary(folder.path(), "", "-o shared/theirs.led 2412 < /dev/null");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.errors,
            "kestrel: cannot write shared/theirs.led: the link shared/theirs.led is another "
            "user's, in a folder everyone may write in, and is not followed; name the file it "
            "points to instead\n");
  EXPECT_EQ(readFile(folder / "private/secret.led"), kOld);
  const ProgramRun followed = runBinary(folder.path(), "", "-q -o shared/ours.led 2412 < /dev/null");
  EXPECT_EQ(followed.exitCode, 0) << followed.errors;
  EXPECT_NE(readFile(folder / "private/secret.led"), kOld);
}

// Links are followed by the program's own rules, but the system's links to an open pipe
// (/dev/stdout is /proc/self/fd/1, which reads "pipe:[...]") name no path: the pipe is opened
// by its name and gets the file.
TEST(FileSafety, StandardOutputNamedByTheSystemsLinksIsAPipeToWrite) {
  ScratchFolder folder;
  ASSERT_EQ(runBinary(folder.path(), "", "-q -o wing.led 2412 < /dev/null").exitCode, 0);
  for (const char* name : {"/dev/stdout", "/dev/fd/1"}) {
    SCOPED_TRACE(name);
    const ProgramRun run =
        runBinary(folder.path(), "", "-q -o " + std::string(name) + " 2412 < /dev/null | cat");
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(run.output == readFile(folder / "wing.led")) << run.output.size();
  }
}

/// A FUSE file system mounted on a folder for the test's length; `reason` says why not when
/// it cannot be.
class FuseMount {
 public:
  FuseMount(const std::string& command, const std::string& point) : point_(point) {
    mounted_ = std::system((command + " > /dev/null 2>&1").c_str()) == 0;
  }
  ~FuseMount() {
    if (mounted_) [[maybe_unused]] const int done = std::system(("fusermount -u '" + point_ + "'").c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string point_;
  bool mounted_ = false;
};

bool haveCommand(const char* name) {
  return std::system(("command -v " + std::string(name) + " > /dev/null 2>&1").c_str()) == 0;
}

// A file system without unnamed temporary files (bindfs here): the temporary file of a run
// killed midway is removed by the next run that writes into that folder, and a live process's
// is left alone.
TEST(FileSafety, AKilledRunsTemporaryFileIsRemovedByTheNextRun) {
  if (!haveCommand("bindfs") || !haveCommand("fusermount")) {
    GTEST_SKIP() << "bindfs and fusermount (Debian bindfs, fuse3) are missing";
  }
  ScratchFolder folder;
  ::mkdir((folder / "store").c_str(), 0755);
  ::mkdir((folder / "view").c_str(), 0755);
  const FuseMount mount("bindfs '" + (folder / "store") + "' '" + (folder / "view") + "'",
                        folder / "view");
  if (!mount.mounted()) GTEST_SKIP() << "bindfs cannot mount here (no FUSE)";
  const std::string view = folder / "view";
  // A temporary of this test's own (live) process, as a run still at work would have one.
  const std::string live = ".wing.led.kestrel-" + std::to_string(::getpid()) + "-abcdef";
  writeTextFile(view + "/" + live, "in use");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int none = ::open("/dev/null", O_RDWR);
    for (const int fd : {0, 1, 2}) ::dup2(none, fd);
    if (::chdir(view.c_str()) != 0) ::_exit(127);
    ::execl(KESTREL_BINARY, KESTREL_BINARY, "-q", "-f", "ises", "-n", "1000000", "-o", "big.dat",
            "2412", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Killed as soon as its temporary file stands.
  std::string left;
  for (int i = 0; i < 4000 && left.empty(); ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(view)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".big.dat.kestrel-")) left = name;
    }
    if (left.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_FALSE(left.empty()) << "no temporary file was seen";
  if (!WIFSIGNALED(status)) GTEST_SKIP() << "the run ended before the kill";
  ASSERT_TRUE(fileExists(view + "/" + left));
  const ProgramRun next = runBinary(view, "", "-q -o wing.led 2412 < /dev/null");
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_FALSE(fileExists(view + "/" + left));
  EXPECT_TRUE(fileExists(view + "/" + live));
}

// A FAT file system (fusefat) has no modes: replacing a file there is no failure.
TEST(FileSafety, AFileSystemWithoutModesTakesReplacements) {
  if (!haveCommand("fusefat") || !haveCommand("mkfs.fat") || !haveCommand("fusermount")) {
    GTEST_SKIP() << "fusefat, mkfs.fat or fusermount (Debian fusefat, dosfstools, fuse3) is "
                    "missing";
  }
  ScratchFolder folder;
  ::mkdir((folder / "fat").c_str(), 0755);
  ASSERT_EQ(std::system(("mkfs.fat -C '" + (folder / "fat.img") + "' 2048 > /dev/null").c_str()), 0);
  const FuseMount mount("fusefat -o rw+ '" + (folder / "fat.img") + "' '" + (folder / "fat") + "'",
                        folder / "fat");
  if (!mount.mounted()) GTEST_SKIP() << "fusefat cannot mount here (no FUSE)";
  const std::string fat = folder / "fat";
  ASSERT_EQ(runBinary(fat, "", "-q -f led -o wing.led 0012 < /dev/null").exitCode, 0);
  const ProgramRun replaced = runBinary(fat, "", "-f led -o wing.led 2412 < /dev/null");
  EXPECT_EQ(replaced.exitCode, 0) << replaced.errors;
  EXPECT_EQ(replaced.errors, "wing.led: NACA 2412, led, 100 points per surface\n");
  EXPECT_NE(readFile(fat + "/wing.led").find("P = 4.0"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::testing
