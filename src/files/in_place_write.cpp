#include "files/in_place_write.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "console/interrupt.h"
#include "console/standard_output.h"
#include "core/visible_text.h"
#include "files/output_file.h"
#include "files/temporary_names.h"

namespace kestrel {
namespace {

std::string errorText(int error) { return std::strerror(error); }

/// The copy of a file's old text kept beside it while the file is written in place. Its name
/// holds the file's device and inode, not its name, so that a run after one that was killed
/// midway finds it through any name of the file in that folder, and no other file's copy.
std::string keptCopyName(const std::string& target, const struct stat& file) {
  const std::string entry = ".kestrel-old-" + std::to_string(file.st_dev) + "-" +
                            std::to_string(file.st_ino);
  return target.find('/') == std::string::npos ? entry : folderOf(target) + "/" + entry;
}

/// Why the old text of an in-place write cannot be left to `target`'s copy: a copy from a
/// write that was cut short stands there. It is left for its owner to look at, not put back by
/// the program, since the file may have been changed again since; the message says how to put
/// it back. "" otherwise.
std::string keptCopyFault(const std::string& target, const struct stat& file) {
  const std::string copy = keptCopyName(target, file);
  struct stat info {};
  if (::lstat(copy.c_str(), &info) != 0) return "";
  const std::string shownCopy = visibleName(copy), shownTarget = visibleName(target);
  return "a write of it was cut short and may have left it half new: " + shownCopy +
         " holds its whole old text; put it back with cp -- '" + shownCopy + "' '" +
         shownTarget + "' and remove the copy, or remove the copy to keep the file as it is";
}

/// Whether another run holds the file for an in-place write now.
bool beingWrittenInPlace(const std::string& target) {
  const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

/// Whether a copy of a file's old text can be made beside it: its folder takes new files.
bool mayKeepCopy(const std::string& target) {
  return ::faccessat(AT_FDCWD, folderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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
/// gets its name once it is whole (an unnamed file linked, or a temporary one renamed), so
/// that a copy found under that name always holds the whole old text. It is private (0600):
/// it is only for the file's owner to recover from.
std::string copyOldText(int fd, const struct stat& old, const std::string& copy) {
  int out = ::open(folderOf(copy).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (out >= 0) {
    std::string reason = copyText(fd, old, out);
    if (reason.empty() && !linkUnnamedFile(out, copy)) reason = errorText(errno);
    if (::close(out) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
    return reason;
  }
  removeStaleTemporaries(folderOf(copy));
  const std::string temporary = freshTemporaryName(copy);
  out = createLockedTemporary(temporary, 0600);
  if (out < 0) return errorText(errno);
  std::string reason = copyText(fd, old, out);
  if (reason.empty() && ::rename(temporary.c_str(), copy.c_str()) != 0) reason = errorText(errno);
  if (::close(out) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
  if (!reason.empty()) ::unlink(temporary.c_str());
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

double lockWaitLimit = kDefaultLockWaitSeconds;

/// Takes the exclusive lock of an in-place write. Another run that holds it is waited for, at
/// most lockWaitLimit seconds, with a line on standard error at once that says so; "" once it
/// is ours, otherwise the reason.
std::string lockForWriting(int fd, const std::string& target) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return "";
  if (errno != EWOULDBLOCK && errno != EINTR) return errorText(errno);
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", lockWaitLimit);
  const std::string notice = "kestrel: another run is writing " + visibleName(target) +
                             "; waiting for it (at most " + limit + " s)\n";
  [[maybe_unused]] const std::string unshown = writeWholeText(STDERR_FILENO, notice);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return "";
    if (errno != EWOULDBLOCK && errno != EINTR) return errorText(errno);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    if (waited.count() >= lockWaitLimit) {
      return std::string("another run has been writing it for ") + limit +
             " s; try again once it is done (--lock-wait sets how long to wait)";
    }
  }
}

/// Writes the file itself, keeping its inode and so its other names, owner, mode, attributes
/// and links. Another run writing it in place is waited for (an exclusive lock for the whole
/// write). The old text is copied beside the file first, and the copy removed once the new text
/// is on disk, so that even a kill midway loses nothing; without a folder that takes the copy
/// the file is not written. The room for the text is taken first, so that a full disk or a size
/// limit leaves the old contents as they were; signals wait until the file is complete.
}  // namespace

/// Why a file that is written in place cannot be written now, checked before anything is
/// written: no copy of its old text could survive a kill, or one from a write that was cut
/// short stands there (unless a live writer is keeping it). "" when it can be written.
std::string inPlaceFault(const std::string& target, const struct stat& file) {
  if (!mayKeepCopy(target)) {
    return "its folder may not be written, so it could only be written in place, with no copy "
           "of its old text beside it to survive an interruption; make the folder writable "
           "for you, or write to a new name and move it over";
  }
  std::string fault = keptCopyFault(target, file);
  if (!fault.empty() && beingWrittenInPlace(target)) return "";
  return fault;
}

std::string writeInPlace(const std::string& target, std::string_view text) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errorText(errno);
  const auto finish = [fd](std::string reason) {
    if (::close(fd) != 0 && reason.empty() && errno != EINTR) reason = errorText(errno);
    return reason;
  };
  if (std::string reason = lockForWriting(fd, target); !reason.empty()) return finish(reason);
  // The file as it is now that no other writer is at it.
  struct stat old {};
  if (::fstat(fd, &old) != 0) return finish(errorText(errno));
  if (!mayKeepCopy(target)) return finish(inPlaceFault(target, old));
  if (std::string fault = keptCopyFault(target, old); !fault.empty()) return finish(fault);
  const std::string copy = keptCopyName(target, old);
  if (std::string reason = copyOldText(fd, old, copy); !reason.empty()) {
    return finish("cannot keep a copy of the old text beside it: " + reason);
  }
  const auto size = static_cast<off_t>(text.size());
  const int room = size > 0 ? ::posix_fallocate(fd, 0, size) : 0;
  if (room != 0 && room != EOPNOTSUPP && room != EINVAL) {
    // Nothing of the old text was touched; only a size grown by the attempt is taken back.
    [[maybe_unused]] const int undone = ::ftruncate(fd, old.st_size);
    ::unlink(copy.c_str());
    return finish(errorText(room));
  }
  std::string reason;
  {
    const InterruptsHeld held;
    reason = overwrite(fd, text);
  }
  // A write that failed midway leaves the copy as the only whole old text.
  if (reason.empty()) ::unlink(copy.c_str());
  if (!reason.empty()) reason += "; its old text is kept in " + visibleName(copy);
  return finish(reason);
}

void setLockWaitLimit(double seconds) { lockWaitLimit = seconds; }

}  // namespace kestrel
