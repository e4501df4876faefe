#include "files/output_file.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/interrupt.h"
#include "console/standard_output.h"

namespace kestrel {
namespace {

/// Links followed before a name counts as a loop, as the system itself counts.
constexpr int kLongestLinkChain = 40;

std::string errorText(int error) { return std::strerror(error); }

std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string baseOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

/// A temporary name beside the target: the target's own name in it where that still fits the
/// longest name a folder entry may have.
std::string temporaryPattern(const std::string& target) {
  const std::string mark = ".kestrel-XXXXXX";
  const std::string base = baseOf(target);
  const std::string entry = base.size() + 1 + mark.size() <= NAME_MAX ? "." + base + mark : mark;
  return folderOf(target) + "/" + entry;
}

/// What is wrong with the name itself, whatever the file system holds.
std::string nameFault(const std::string& name) {
  if (name.empty()) return "no file name was given";
  // The system would take the name only up to the NUL: another file than the one named.
  if (name.find('\0') != std::string::npos) return "the name holds a NUL character";
  // Keys such as the arrows, Tab or a stray CR typed into the answer: such a file could hardly
  // be named again, and its name would play havoc with the terminal when listed.
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "the name holds a control character";
  }
  return "";
}

/// Follows symbolic links from `name` to the name that is really created or replaced. A
/// relative link is taken from the link's own folder, and the result stays relative when the
/// name is: no absolute path is ever built, so a deep current folder costs nothing. A name that
/// does not exist (a dangling link's target included) ends the chain. False with the error
/// number when the chain cannot be followed.
bool followLinks(const std::string& name, std::string& target, int& error) {
  std::string path = name;
  for (int hop = 0; hop <= kLongestLinkChain; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) {
        error = errno;
        return false;
      }
      target = path;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) {
      target = path;
      return true;
    }
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
      if (n < 0) {
        error = errno;
        return false;
      }
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);  // the link changed, or the system reports no size
    }
    if (link.empty()) {
      error = ENOENT;
      return false;
    }
    if (link.front() == '/') {
      path = link;
    } else {
      const std::string folder = folderOf(path);
      path = folder == "." ? link : folder + "/" + link;
    }
  }
  error = ELOOP;
  return false;
}

bool mayWrite(const std::string& name) {
  return ::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
}

/// Whether a new file can be made in the folder and renamed over `file` there: the folder must
/// be writable and, when it is sticky (as /tmp), the file or the folder ours.
bool mayReplaceIn(const std::string& folder, const struct stat& file) {
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return false;
  const uid_t me = ::geteuid();
  return !(info.st_mode & S_ISVTX) || me == 0 || file.st_uid == me || info.st_uid == me;
}

/// Why a new file cannot be created under `target` (no link, does not exist yet), or "".
std::string newFileFault(const std::string& target) {
  const std::string folder = folderOf(target);
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errorText(errno);
  if (!S_ISDIR(info.st_mode)) return errorText(ENOTDIR);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return errorText(errno);
  }
  return "";
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// ---- devices and pipes --------------------------------------------------------------------

/// A pipe whose reader was found when its name was checked, kept open for the writing: closing
/// it in between would show the reader an end of file before anything was written.
struct HeldPipe {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
};
HeldPipe heldPipe;

void releaseHeldPipe() {
  if (heldPipe.fd >= 0) ::close(heldPipe.fd);
  heldPipe.fd = -1;
}

/// Opens a device or pipe for writing, or takes the pipe held for it; -1 with errno set. A
/// pipe that nobody reads is refused (ENXIO) instead of waited for; the writes block as usual.
int openDirectly(const std::string& name, const struct stat& info) {
  if (heldPipe.fd >= 0 && heldPipe.device == info.st_dev && heldPipe.inode == info.st_ino) {
    const int fd = heldPipe.fd;
    heldPipe.fd = -1;
    return fd;
  }
  const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string writeDirectly(const std::string& name, const struct stat& info,
                          std::string_view text) {
  const int fd = openDirectly(name, info);
  if (fd < 0) return errorText(errno);
  std::string reason = writeWholeText(fd, text);
  if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  return reason;
}

// ---- regular files ------------------------------------------------------------------------

// The temporary file while it exists, for a signal handler to remove: only static storage is
// safe there, changed with the signals held back.
char unfinishedFile[PATH_MAX];
volatile sig_atomic_t haveUnfinishedFile = 0;

/// Removes the temporary file while it exists: the clean-up of the signals that end the
/// program. Async-signal-safe.
void removeUnfinishedFile() {
  if (haveUnfinishedFile) ::unlink(unfinishedFile);
}

/// Must be called with the signals held back. The clean-up is registered with the console's
/// signal handlers before the first temporary file exists.
void setUnfinishedFile(const std::string& path) {
  [[maybe_unused]] static const bool registered =
      (setInterruptCleanup(removeUnfinishedFile), true);
  haveUnfinishedFile = 0;
  if (path.empty() || path.size() >= sizeof unfinishedFile) return;
  std::memcpy(unfinishedFile, path.c_str(), path.size() + 1);
  haveUnfinishedFile = 1;
}

/// Writes the file itself, keeping its inode and so its other names, owner, mode and links.
/// The room for the text is taken first, so that a full disk or a size limit leaves the old
/// contents as they were; signals wait until the file is complete.
std::string writeInPlace(const std::string& target, const struct stat& old,
                         std::string_view text) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errorText(errno);
  const auto size = static_cast<off_t>(text.size());
  const int room = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
  if (room != 0 && room != EOPNOTSUPP && room != EINVAL) {
    // Nothing of the old text was touched; only a size grown by the attempt is taken back.
    [[maybe_unused]] const int undone = ::ftruncate(fd, old.st_size);
    ::close(fd);
    return errorText(room);
  }
  std::string reason;
  {
    const InterruptsHeld held;
    std::size_t done = 0;
    while (done < text.size() && reason.empty()) {
      const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done,
                                 static_cast<off_t>(done));
      if (n < 0 && errno != EINTR) reason = errorText(errno);
      if (n == 0) reason = errorText(ENOSPC);
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (reason.empty() && ::ftruncate(fd, size) != 0) reason = errorText(errno);
    if (reason.empty() && ::fsync(fd) != 0) reason = errorText(errno);
  }
  if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  return reason;
}

/// Writes a temporary file beside `target` and renames it over it. `old` is the file it
/// replaces, whose mode, owner and group it takes, or nullptr for a new name.
std::string writeAndRename(const std::string& target, const struct stat* old,
                           std::string_view text) {
  std::string temporary = temporaryPattern(target);
  int fd = -1;
  {
    // No signal may come between the file's creation and its registration for removal.
    const InterruptsHeld held;
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd >= 0) setUnfinishedFile(temporary);
  }
  if (fd < 0) return errorText(errno);
  std::string reason;
  mode_t mode = 0666 & ~currentUmask();
  if (old != nullptr) {
    // The owner first: changing it clears the set-user-ID and set-group-ID bits.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) reason = errorText(errno);
    mode = old->st_mode & 07777;
  }
  if (reason.empty() && ::fchmod(fd, mode) != 0) reason = errorText(errno);
  if (reason.empty()) reason = writeWholeText(fd, text);
  // An existing file is only replaced once the new one is safely on disk, so that not even a
  // crash of the machine can leave an empty file in its place. A new name has nothing to lose
  // and spares the wait.
  if (reason.empty() && old != nullptr && ::fsync(fd) != 0) reason = errorText(errno);
  if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  if (reason.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = errorText(errno);
  }
  const InterruptsHeld held;
  if (!reason.empty()) ::unlink(temporary.c_str());
  setUnfinishedFile("");
  return reason;
}

}  // namespace

std::string checkOutputName(const std::string& name) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return errorText(EISDIR);
    if (!S_ISREG(info.st_mode)) {
      const int fd = openDirectly(name, info);
      if (fd < 0) return errorText(errno);
      if (S_ISFIFO(info.st_mode)) {
        releaseHeldPipe();
        heldPipe = {fd, info.st_dev, info.st_ino};
      } else {
        ::close(fd);
      }
      return "";
    }
    return mayWrite(name) ? "" : errorText(errno);
  }
  // Only a name that does not exist yet may be created; one that is too long or runs through
  // something that is not a folder cannot be, whatever the temporary name beside it.
  if (errno != ENOENT) return errorText(errno);
  std::string target;
  int error = 0;
  if (!followLinks(name, target, error)) return errorText(error);
  return newFileFault(target);
}

std::string visibleName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      shown += '^';
      shown += static_cast<char>(byte + 0x40);
    } else if (byte == 0x7f) {
      shown += "^?";
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string writeOutputFile(const std::string& name, std::string_view text) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    if (errno != ENOENT) return errorText(errno);
    // A new file, perhaps under the name a dangling link points to.
    std::string target;
    int error = 0;
    if (!followLinks(name, target, error)) return errorText(error);
    return writeAndRename(target, nullptr, text);
  }
  if (S_ISDIR(info.st_mode)) return errorText(EISDIR);
  // A device or a pipe cannot be replaced by renaming: it is written directly.
  if (!S_ISREG(info.st_mode)) return writeDirectly(name, info, text);
  if (!mayWrite(name)) return errorText(errno);
  std::string target;
  int error = 0;
  if (!followLinks(name, target, error)) return errorText(error);
  // A new file in the file's place would part it from its other names, or cannot be made.
  if (info.st_nlink > 1 || !mayReplaceIn(folderOf(target), info)) {
    return writeInPlace(target, info, text);
  }
  return writeAndRename(target, &info, text);
}

std::string leaveEmptyFile(const std::string& name) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  // A pipe nobody reads is an error, not a wait.
  const int fd =
      ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
             0666);
  if (fd < 0) return errorText(errno);
  if (::close(fd) != 0 && errno != EINTR) return errorText(errno);
  return "";
}


}  // namespace kestrel
