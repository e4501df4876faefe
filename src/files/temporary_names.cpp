#include "files/temporary_names.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrel {
namespace {

constexpr const char* kMark = ".kestrel-";
constexpr std::size_t kRandomLetters = 6;

/// "PID-XXXXXX" with random letters for the X's.
std::string uniquePart() {
  static const char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::minstd_rand random(static_cast<unsigned>(std::random_device{}()));
  std::string part = std::to_string(::getpid()) + "-";
  for (std::size_t i = 0; i < kRandomLetters; ++i) {
    part += kLetters[random() % (sizeof kLetters - 1)];
  }
  return part;
}

/// Whether the process `pid` may still be running: kill(0) reaches it, or it exists but is
/// another user's.
bool mayBeRunning(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

/// Removes the file when it is a leftover: ours, a plain file, its process gone and its lock
/// free (a process in another pid namespace that still holds it keeps it).
void removeIfStale(const std::string& path, long pid) {
  if (pid == ::getpid() || mayBeRunning(pid)) return;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat info {};
  const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
  if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  ::close(fd);
}

}  // namespace

std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string baseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string freshTemporaryName(const std::string& target) {
  const std::string unique = std::string(kMark) + uniquePart();
  const std::string base = baseOf(target);
  const std::string entry =
      base.size() + 1 + unique.size() <= NAME_MAX ? "." + base + unique : unique;
  return folderOf(target) + "/" + entry;
}

int createLockedTemporary(const std::string& name, unsigned mode) {
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                        static_cast<mode_t>(mode));
  if (fd < 0) return -1;
  // A file system without locks leaves the process's id to tell a leftover.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
  return fd;
}

/// Gives the unnamed file `fd` the name `name`; false with errno set when it cannot be.
bool linkUnnamedFile(int fd, const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  // Without /proc, the file itself (which needs a privilege most users lack).
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}


bool isTemporaryName(const std::string& entry, long& pid) {
  const std::size_t mark = entry.rfind(kMark);
  if (mark == std::string::npos || entry.front() != '.') return false;
  const std::string rest = entry.substr(mark + std::string(kMark).size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || rest.size() - dash - 1 != kRandomLetters ||
      dash > 10) {
    return false;
  }
  pid = 0;
  for (std::size_t i = 0; i < dash; ++i) {
    if (rest[i] < '0' || rest[i] > '9') return false;
    pid = pid * 10 + (rest[i] - '0');
  }
  return true;
}

void removeStaleTemporaries(const std::string& folder) {
  static std::mutex guard;
  static std::set<std::pair<dev_t, ino_t>> swept;
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (!swept.insert({info.st_dev, info.st_ino}).second) return;
  }
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    long pid = 0;
    if (isTemporaryName(entry->d_name, pid)) removeIfStale(folder + "/" + entry->d_name, pid);
  }
  ::closedir(listing);
}

}  // namespace kestrel
