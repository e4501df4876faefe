#include "writers/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "console/interrupt.h"

namespace kestrel {
namespace {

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
std::string temporaryPattern(const std::string& name) {
  const std::string mark = ".kestrel-XXXXXX";
  const std::string base = baseOf(name);
  const std::string entry = base.size() + 1 + mark.size() <= NAME_MAX ? "." + base + mark : mark;
  return folderOf(name) + "/" + entry;
}

/// Creates or empties the file `name` (a pipe nobody reads is an error, not a wait).
bool leaveEmptyFile(const std::string& name, std::string& reason) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0 || ::close(fd) != 0) {
    reason = name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool writeAll(int fd, const std::string& text, std::string& reason) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& name, std::string& reason) {
  discard();
  if (name.empty()) {
    reason = "no file name was given";
    return false;
  }
  // The system would take the name only up to the NUL: another file than the one named.
  if (name.find('\0') != std::string::npos) {
    reason = "the name holds a NUL character";
    return false;
  }
  struct stat info {};
  const bool exists = ::stat(name.c_str(), &info) == 0;
  // Only a name that does not exist yet may be created; one that is too long or runs through
  // something that is not a folder cannot be, whatever the temporary name beside it.
  if (!exists && errno != ENOENT) {
    reason = std::strerror(errno);
    return false;
  }
  if (exists && S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a pipe cannot be replaced by renaming: write to it directly. A pipe that
    // nobody reads is refused (ENXIO) instead of waited for; the writes then block as usual.
    fd_ = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
      reason = std::strerror(errno);
      return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  } else {
    if (exists && ::access(name.c_str(), W_OK) != 0) {
      reason = std::strerror(errno);
      return false;
    }
    // Through a link, the file it names is written (as creating the file of that name would
    // do), not the link replaced by a file of its own.
    target_ = name;
    if (exists) {
      if (char* real = ::realpath(name.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
      }
    }
    std::string pattern = temporaryPattern(target_);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
      reason = std::strerror(errno);
      return false;
    }
    tempName_ = pattern;
    replacing_ = exists;
    setFileToRemoveOnInterrupt(tempName_);
  }
  name_ = name;
  contents_.clear();
  open_ = true;
  return true;
}

void OutputFile::leaveEmptyOnCommit(const std::string& name) { emptyName_ = name; }

void OutputFile::write(std::string_view text) { contents_.append(text); }

void OutputFile::writeLine(std::string_view text) {
  contents_.append(text);
  contents_.append("\r\n");
}

bool OutputFile::commit(std::string& reason) {
  if (!open_) {
    reason = "the file is not open";
    return false;
  }
  bool ok = writeAll(fd_, contents_, reason);
  // An existing file is only replaced once the new one is safely on disk, so that not even a
  // crash of the machine can leave an empty file in its place. A new name has nothing to lose
  // and spares the wait.
  if (ok && !tempName_.empty() && replacing_ && ::fsync(fd_) != 0) {
    reason = std::strerror(errno);
    ok = false;
  }
  if (::close(fd_) != 0 && ok) {
    reason = std::strerror(errno);
    ok = false;
  }
  fd_ = -1;
  // Before the rename, so that the file itself wins when both names are the same.
  if (ok && !emptyName_.empty()) ok = leaveEmptyFile(emptyName_, reason);
  emptyName_.clear();
  if (ok && !tempName_.empty()) {
    // Keep the permissions an ordinary newly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(tempName_.c_str(), 0666 & ~mask);
    if (::rename(tempName_.c_str(), target_.c_str()) != 0) {
      reason = std::strerror(errno);
      ok = false;
    }
  }
  if (!ok && !tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  replacing_ = false;
  setFileToRemoveOnInterrupt("");
  open_ = false;
  return ok;
}

void OutputFile::discard() {
  emptyName_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  setFileToRemoveOnInterrupt("");
  open_ = false;
}

}  // namespace kestrel
