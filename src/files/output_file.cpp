#include "files/output_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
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

/// The copy of a file's old text kept beside it while the file is written in place: a fixed
/// name, so that a run after one that was killed midway finds it.
std::string keptCopyName(const std::string& target) {
  const std::string mark = ".kestrel-old";
  const std::string base = baseOf(target);
  const std::string entry = base.size() + 1 + mark.size() <= NAME_MAX ? "." + base + mark : mark;
  return target.find('/') == std::string::npos ? entry : folderOf(target) + "/" + entry;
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

// The scratch file a library writes into and its folder (files/scratch_file.h), likewise.
char scratchFile[PATH_MAX];
char scratchFolder[PATH_MAX];
volatile sig_atomic_t haveScratchFile = 0;

/// Removes the temporary file and the scratch file while they exist: the clean-up of the
/// signals that end the program. Async-signal-safe.
void removeUnfinishedFile() {
  if (haveUnfinishedFile) ::unlink(unfinishedFile);
  if (haveScratchFile) {
    ::unlink(scratchFile);
    ::rmdir(scratchFolder);
  }
}

void registerCleanup() {
  [[maybe_unused]] static const bool registered =
      (setInterruptCleanup(removeUnfinishedFile), true);
}

/// Must be called with the signals held back. The clean-up is registered with the console's
/// signal handlers before the first temporary file exists.
void setUnfinishedFile(const std::string& path) {
  registerCleanup();
  haveUnfinishedFile = 0;
  if (path.empty() || path.size() >= sizeof unfinishedFile) return;
  std::memcpy(unfinishedFile, path.c_str(), path.size() + 1);
  haveUnfinishedFile = 1;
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

/// Why the old text of an in-place write cannot be left to `target`'s copy: a copy from a
/// write that was cut short stands there and is left for its owner to look at. "" otherwise.
std::string keptCopyFault(const std::string& target) {
  const std::string copy = keptCopyName(target);
  struct stat info {};
  if (::lstat(copy.c_str(), &info) != 0) return "";
  return "a write of it was cut short: " + visibleName(copy) +
         " holds its old text (remove it once checked)";
}

/// Whether another run holds the file for an in-place write now.
bool beingWrittenInPlace(const std::string& target) {
  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

/// keptCopyFault for a name being checked: a copy that a live writer is keeping is no fault.
std::string staleCopyFault(const std::string& target) {
  std::string fault = keptCopyFault(target);
  if (!fault.empty() && beingWrittenInPlace(target)) return "";
  return fault;
}

/// Copies the old text of the open file `fd` into the open file `out`, synced; "" or the reason.
std::string copyText(int fd, const struct stat& old, int out) {
  char buffer[65536];
  for (off_t at = 0; at < old.st_size;) {
    // Only the old length, whatever has been added since.
    const auto wanted = std::min(sizeof buffer, static_cast<std::size_t>(old.st_size - at));
    const ssize_t n = ::pread(fd, buffer, wanted, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errorText(errno);
    if (n == 0) break;
    std::string reason = writeWholeText(out, std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!reason.empty()) return reason;
    at += n;
  }
  return ::fsync(out) != 0 ? errorText(errno) : "";
}

/// Copies the old text of the open file to `copy` beside it; "" or the reason. The copy only
/// gets its name once it is whole, where the file system allows, so that a copy found under
/// that name always holds the whole old text. It is private (0600): it is only for the file's
/// owner to recover from.
std::string copyOldText(int fd, const struct stat& old, const std::string& copy) {
  int out = ::open(folderOf(copy).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  const bool unnamed = out >= 0;
  if (!unnamed) out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
  if (out < 0) return errorText(errno);
  std::string reason = copyText(fd, old, out);
  if (reason.empty() && unnamed && !linkUnnamedFile(out, copy)) reason = errorText(errno);
  if (::close(out) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  if (!reason.empty() && !unnamed) ::unlink(copy.c_str());
  return reason;
}

/// Writes the text over the open file from its start and cuts it to the text's length, synced.
std::string overwrite(int fd, std::string_view text) {
  std::string reason;
  std::size_t done = 0;
  while (done < text.size() && reason.empty()) {
    const ssize_t n =
        ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno != EINTR) reason = errorText(errno);
    if (n == 0) reason = errorText(ENOSPC);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (reason.empty() && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
    reason = errorText(errno);
  }
  if (reason.empty() && ::fsync(fd) != 0) reason = errorText(errno);
  return reason;
}

/// Whether a file is written in place: a new file in its place would part it from its other
/// names, or cannot be made.
bool writesInPlace(const std::string& target, const struct stat& info) {
  return info.st_nlink > 1 || !mayReplaceIn(folderOf(target), info);
}

/// Writes the file itself, keeping its inode and so its other names, owner, mode and links.
/// Another run writing it in place waits for this one (an exclusive lock for the whole write).
/// The room for the text is taken first, so that a full disk or a size limit leaves the old
/// contents as they were; the old text is copied beside the file first, where its folder
/// allows, and the copy removed once the new text is on disk, so that even a kill midway loses
/// nothing; signals wait until the file is complete.
std::string writeInPlace(const std::string& target, std::string_view text) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errorText(errno);
  const auto finish = [fd](std::string reason) {
    if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
    return reason;
  };
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return finish(errorText(errno));
  }
  // The file as it is now that no other writer is at it.
  struct stat old {};
  if (::fstat(fd, &old) != 0) return finish(errorText(errno));
  if (std::string fault = keptCopyFault(target); !fault.empty()) return finish(fault);
  // A folder that takes no new file takes no copy either: the file is then written as before.
  const std::string copy = keptCopyName(target);
  const bool keepsCopy =
      ::faccessat(AT_FDCWD, folderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  if (keepsCopy) {
    if (std::string reason = copyOldText(fd, old, copy); !reason.empty()) {
      return finish("cannot keep a copy of the old text beside it: " + reason);
    }
  }
  const auto size = static_cast<off_t>(text.size());
  const int room = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
  if (room != 0 && room != EOPNOTSUPP && room != EINVAL) {
    // Nothing of the old text was touched; only a size grown by the attempt is taken back.
    [[maybe_unused]] const int undone = ::ftruncate(fd, old.st_size);
    if (keepsCopy) ::unlink(copy.c_str());
    return finish(errorText(room));
  }
  std::string reason;
  {
    const InterruptsHeld held;
    reason = overwrite(fd, text);
  }
  // A write that failed midway leaves the copy as the only whole old text.
  if (keepsCopy && reason.empty()) ::unlink(copy.c_str());
  if (keepsCopy && !reason.empty()) reason += "; its old text is kept in " + visibleName(copy);
  return finish(reason);
}

/// The mode a new file is created with: 0666, less the umask by the system itself, for a new
/// name (its final mode, so that it needs no change); private until it takes the old file's.
mode_t creationMode(const struct stat* old) { return old != nullptr ? 0600 : 0666; }

/// Gives a file that replaces `old` the old file's owner, group and mode (a new name has its
/// mode from its creation). "" or the reason.
std::string takeIdentity(int fd, const struct stat* old) {
  if (old == nullptr) return "";
  // The owner first: changing it clears the set-user-ID and set-group-ID bits. A file that is
  // already the old one's owner's and group's needs no change (nor the journal entry of one).
  struct stat made {};
  const bool sameOwner =
      ::fstat(fd, &made) == 0 && made.st_uid == old->st_uid && made.st_gid == old->st_gid;
  if (!sameOwner && ::fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) {
    return errorText(errno);
  }
  return ::fchmod(fd, old->st_mode & 07777) != 0 ? errorText(errno) : "";
}

/// The text, the identity and, for an existing file, the sync to disk: an existing file is
/// only replaced once the new one is safely on disk, so that not even a crash of the machine
/// can leave an empty file in its place. A new name has nothing to lose and spares the wait.
std::string fillNewFile(int fd, const struct stat* old, std::string_view text) {
  std::string reason = takeIdentity(fd, old);
  if (reason.empty()) reason = writeWholeText(fd, text);
  if (reason.empty() && old != nullptr && ::fsync(fd) != 0) reason = errorText(errno);
  return reason;
}

/// A name beside `target` that nothing has yet, for linking the finished file to; the pattern
/// of temporaryPattern with its X's replaced.
std::string freshTemporaryName(const std::string& target) {
  static const char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::minstd_rand random(static_cast<unsigned>(std::random_device{}()));
  std::string name = temporaryPattern(target);
  for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
    name[i] = kLetters[random() % (sizeof kLetters - 1)];
  }
  return name;
}

/// The finished unnamed file linked under `target`: straight to the name when it is new, else
/// to a fresh temporary name that is then renamed over the old file. "" when it stands under
/// the name; otherwise the reason, with no name left behind. `linked` says whether the system
/// allowed the linking at all.
std::string nameFinishedFile(int fd, const std::string& target, bool isNew, bool& linked) {
  linked = true;
  if (isNew && linkUnnamedFile(fd, target)) return "";
  if (isNew && errno != EEXIST) {
    linked = false;
    return errorText(errno);
  }
  // A name taken by something made since the check is replaced, as an existing file is.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = freshTemporaryName(target);
    // No signal may come between the link and the rename, so no name is left behind by one.
    const InterruptsHeld held;
    if (!linkUnnamedFile(fd, temporary)) {
      if (errno == EEXIST) continue;
      linked = false;
      return errorText(errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) == 0) return "";
    const std::string reason = errorText(errno);
    ::unlink(temporary.c_str());
    return reason;
  }
  return errorText(EEXIST);
}

/// Writes the text into a new file that has no name until it is complete, so that even a kill
/// leaves nothing behind, and then names it. False when the file system offers no such file
/// (nothing was then written); true with `reason` set otherwise.
bool writeUnnamed(const std::string& target, const struct stat* old, std::string_view text,
                  std::string& reason) {
  const int fd =
      ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode(old));
  if (fd < 0) return false;
  reason = fillNewFile(fd, old, text);
  bool linked = true;
  if (reason.empty()) reason = nameFinishedFile(fd, target, old == nullptr, linked);
  if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  // A system that makes unnamed files but cannot name them: written the named way.
  return linked;
}

/// Creates a file beside `target` under a fresh temporary name (`name`), with the mode
/// `mode` less the umask; -1 with errno set when it cannot be made.
int createTemporary(const std::string& target, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = freshTemporaryName(target);
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

/// Writes a temporary file beside `target` and renames it over it. `old` is the file it
/// replaces, whose mode, owner and group it takes, or nullptr for a new name.
std::string writeAndRename(const std::string& target, const struct stat* old,
                           std::string_view text) {
  if (std::string reason; writeUnnamed(target, old, text, reason)) return reason;
  // A named temporary file. The signals that end the program wait while it exists, so that
  // none can come between its creation and its removal or rename; one that came meanwhile has
  // it removed before it takes effect, when they are let through on return.
  const InterruptsHeld held;
  std::string temporary;
  const int fd = createTemporary(target, creationMode(old), temporary);
  if (fd < 0) return errorText(errno);
  setUnfinishedFile(temporary);
  std::string reason = fillNewFile(fd, old, text);
  if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  if (reason.empty() && endingSignalPending()) reason = errorText(EINTR);
  if (reason.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = errorText(errno);
  }
  if (!reason.empty()) ::unlink(temporary.c_str());
  setUnfinishedFile("");
  return reason;
}

}  // namespace

std::string checkOutputName(const std::string& name) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  // Nothing under the name, not even a link: known from one call (every name of a new sweep).
  if (struct stat entry {}; ::lstat(name.c_str(), &entry) != 0) {
    return errno == ENOENT ? newFileFault(name) : errorText(errno);
  }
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
    if (!mayWrite(name)) return errorText(errno);
    std::string target;
    int error = 0;
    if (!followLinks(name, target, error)) return errorText(error);
    return writesInPlace(target, info) ? staleCopyFault(target) : "";
  }
  // Only a name that does not exist yet may be created; one that is too long or runs through
  // something that is not a folder cannot be, whatever the temporary name beside it.
  if (errno != ENOENT) return errorText(errno);
  std::string target;
  int error = 0;
  if (!followLinks(name, target, error)) return errorText(error);
  return newFileFault(target);
}

std::string writeOutputFile(const std::string& name, std::string_view text) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  if (struct stat entry {}; ::lstat(name.c_str(), &entry) != 0) {
    return errno == ENOENT ? writeAndRename(name, nullptr, text) : errorText(errno);
  }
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
  if (writesInPlace(target, info)) return writeInPlace(target, text);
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


void setScratchFileOnInterrupt(const std::string& file, const std::string& folder) {
  const InterruptsHeld held;
  registerCleanup();
  haveScratchFile = 0;
  if (file.empty() || file.size() >= sizeof scratchFile || folder.size() >= sizeof scratchFolder) {
    return;
  }
  std::memcpy(scratchFile, file.c_str(), file.size() + 1);
  std::memcpy(scratchFolder, folder.c_str(), folder.size() + 1);
  haveScratchFile = 1;
}

}  // namespace kestrel
