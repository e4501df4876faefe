#include "files/output_file.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "console/interrupt.h"
#include "console/standard_output.h"
#include "files/file_attributes.h"
#include "files/in_place_write.h"
#include "files/temporary_names.h"

namespace kestrel {
namespace {

/// Links followed before a name counts as a loop, as the system itself counts.
constexpr int kLongestLinkChain = 40;

std::string errorText(int error) { return std::strerror(error); }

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

/// Why the link `path` (whose own entry is `link`) is not followed, or "": in a sticky folder
/// that everyone may write in (as /tmp), a link is followed only when it is the user's own or
/// the folder owner's, as the system's protection for such folders has it, so that another
/// user's link there cannot turn a write into one of a file that user may not touch.
std::string linkFault(const std::string& path, const struct stat& link) {
  struct stat folder {};
  if (::stat(folderOf(path).c_str(), &folder) != 0) return "";
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (!shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid) return "";
  return "the link " + visibleName(path) + " is another user's, in a folder everyone may write "
         "in, and is not followed; name the file it points to instead";
}

/// Follows symbolic links from `name` to the name that is really created or replaced. A
/// relative link is taken from the link's own folder, and the result stays relative when the
/// name is: no absolute path is ever built, so a deep current folder costs nothing. A name that
/// does not exist (a dangling link's target included) ends the chain. "" or why the chain
/// cannot be followed.
std::string followLinks(const std::string& name, std::string& target) {
  std::string path = name;
  for (int hop = 0; hop <= kLongestLinkChain; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return errorText(errno);
      target = path;
      return "";
    }
    if (!S_ISLNK(info.st_mode)) {
      target = path;
      return "";
    }
    if (std::string fault = linkFault(path, info); !fault.empty()) return fault;
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    for (;;) {
      const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
      if (n < 0) return errorText(errno);
      if (static_cast<std::size_t>(n) < link.size()) {
        link.resize(static_cast<std::size_t>(n));
        break;
      }
      link.resize(link.size() * 2);  // the link changed, or the system reports no size
    }
    if (link.empty()) return errorText(ENOENT);
    if (link.front() == '/') {
      path = link;
    } else {
      const std::string folder = folderOf(path);
      path = folder == "." ? link : folder + "/" + link;
    }
  }
  return errorText(ELOOP);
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

/// "" when a file can be made in the folder, otherwise the reason.
std::string folderFault(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errorText(errno);
  if (!S_ISDIR(info.st_mode)) return errorText(ENOTDIR);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return errorText(errno);
  }
  return "";
}

/// Why a new file cannot be created under `target` (no link, does not exist yet), or ""; the
/// folder's verdict taken from `last` when it is that folder's, and recorded there otherwise.
std::string newFileFault(const std::string& target, std::optional<FolderVerdict>* last = nullptr) {
  const std::string folder = folderOf(target);
  if (last != nullptr && *last && (*last)->folder == folder) return (*last)->fault;
  std::string fault = folderFault(folder);
  if (last != nullptr) *last = FolderVerdict{folder, fault};
  return fault;
}

// ---- devices and pipes --------------------------------------------------------------------

/// A pipe whose reader was found when its name was checked, kept open for the writing: closing
/// it in between would show the reader an end of file before anything was written. Every pipe
/// of a sweep is held from its check to its turn, each for its own reader.
struct HeldPipe {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
};
std::vector<HeldPipe> heldPipes;

/// The held pipe of this file taken out of the list, or -1.
int takeHeldPipe(const struct stat& info) {
  for (auto pipe = heldPipes.begin(); pipe != heldPipes.end(); ++pipe) {
    if (pipe->device == info.st_dev && pipe->inode == info.st_ino) {
      const int fd = pipe->fd;
      heldPipes.erase(pipe);
      return fd;
    }
  }
  return -1;
}

/// Holds the pipe just checked, in place of one held for it before.
void holdPipe(int fd, const struct stat& info) {
  if (const int before = takeHeldPipe(info); before >= 0) ::close(before);
  heldPipes.push_back({fd, info.st_dev, info.st_ino});
}

/// Opens a device or pipe for writing, or takes the pipe held for it; -1 with errno set. A
/// pipe that nobody reads is refused (ENXIO) instead of waited for; the writes block as usual.
int openDirectly(const std::string& name, const struct stat& info) {
  if (const int held = takeHeldPipe(info); held >= 0) return held;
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

/// Whether a file is written in place: a new file in its place would part it from its other
/// names, or cannot be made.
bool writesInPlace(const std::string& target, const struct stat& info) {
  return info.st_nlink > 1 || !mayReplaceIn(folderOf(target), info);
}

/// The mode a new file is created with: 0666, less the umask by the system itself, for a new
/// name (its final mode, so that it needs no change); private until it takes the old file's.
mode_t creationMode(const struct stat* old) { return old != nullptr ? 0600 : 0666; }

/// The text, the identity and, for an existing file, the sync to disk: an existing file is
/// only replaced once the new one is safely on disk, so that not even a crash of the machine
/// can leave an empty file in its place. A new name has nothing to lose and spares the wait.
std::string fillNewFile(int fd, const std::string& target, const struct stat* old,
                        std::string_view text) {
  std::string reason = old != nullptr ? takeIdentity(fd, *old, target) : "";
  if (reason.empty()) reason = writeWholeText(fd, text);
  if (reason.empty() && old != nullptr && ::fsync(fd) != 0) reason = errorText(errno);
  return reason;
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
  reason = fillNewFile(fd, target, old, text);
  bool linked = true;
  if (reason.empty()) reason = nameFinishedFile(fd, target, old == nullptr, linked);
  if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  // A system that makes unnamed files but cannot name them: written the named way.
  return linked;
}

/// Creates a file beside `target` under a fresh temporary name (`name`), locked, with the mode
/// `mode` less the umask; -1 with errno set when it cannot be made. The leftovers of killed
/// runs in that folder are removed first.
int createTemporary(const std::string& target, mode_t mode, std::string& name) {
  removeStaleTemporaries(folderOf(target));
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = freshTemporaryName(target);
    const int fd = createLockedTemporary(name, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

/// Writes a temporary file beside `target` and renames it over it. `old` is the file it
/// replaces, whose mode, owner, group and attributes it takes, or nullptr for a new name.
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
  std::string reason = fillNewFile(fd, target, old, text);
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
  std::optional<FolderVerdict> none;
  return checkOutputName(name, none);
}

std::string checkOutputName(const std::string& name, std::optional<FolderVerdict>& last) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  // Nothing under the name, not even a link: known from one call (every name of a new sweep),
  // and its folder's verdict from none when the name before it was in the same folder.
  if (struct stat entry {}; ::lstat(name.c_str(), &entry) != 0) {
    return errno == ENOENT ? newFileFault(name, &last) : errorText(errno);
  }
  // The links are followed by the program's own rules first, whatever the name turns out to be.
  std::string target;
  if (std::string reason = followLinks(name, target); !reason.empty()) return reason;
  struct stat info {};
  if (::stat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return errorText(EISDIR);
    // A device or pipe is opened by its name: the system's own links to one (/dev/stdout's
    // /proc/self/fd/1) name no path the program could follow.
    if (!S_ISREG(info.st_mode)) {
      const int fd = openDirectly(name, info);
      if (fd < 0) return errorText(errno);
      if (S_ISFIFO(info.st_mode)) {
        holdPipe(fd, info);
      } else {
        ::close(fd);
      }
      return "";
    }
    if (!mayWrite(target)) return errorText(errno);
    return writesInPlace(target, info) ? inPlaceFault(target, info) : "";
  }
  // Only a name that does not exist yet may be created; one that is too long or runs through
  // something that is not a folder cannot be, whatever the temporary name beside it.
  if (errno != ENOENT) return errorText(errno);
  return newFileFault(target);
}

std::string writeOutputFile(const std::string& name, std::string_view text) {
  if (std::string fault = nameFault(name); !fault.empty()) return fault;
  if (struct stat entry {}; ::lstat(name.c_str(), &entry) != 0) {
    return errno == ENOENT ? writeAndRename(name, nullptr, text) : errorText(errno);
  }
  std::string target;
  if (std::string reason = followLinks(name, target); !reason.empty()) return reason;
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    // A new file, perhaps under the name a dangling link points to.
    return errno == ENOENT ? writeAndRename(target, nullptr, text) : errorText(errno);
  }
  if (S_ISDIR(info.st_mode)) return errorText(EISDIR);
  // A device or a pipe cannot be replaced by renaming: it is written directly, by its name.
  if (!S_ISREG(info.st_mode)) return writeDirectly(name, info, text);
  if (!mayWrite(target)) return errorText(errno);
  if (writesInPlace(target, info)) return writeInPlace(target, text);
  return writeAndRename(target, &info, text);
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
