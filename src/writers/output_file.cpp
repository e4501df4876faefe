#include "writers/output_file.h"

#include <cerrno>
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
  struct stat info {};
  const bool exists = ::stat(name.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a pipe cannot be replaced by renaming: write to it directly.
    fd_ = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) {
      reason = std::strerror(errno);
      return false;
    }
  } else {
    if (exists && ::access(name.c_str(), W_OK) != 0) {
      reason = std::strerror(errno);
      return false;
    }
    std::string pattern = folderOf(name) + "/." + baseOf(name) + ".kestrel-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
      reason = std::strerror(errno);
      return false;
    }
    tempName_ = pattern;
    setFileToRemoveOnInterrupt(tempName_);
  }
  name_ = name;
  contents_.clear();
  open_ = true;
  return true;
}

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
  if (ok && !tempName_.empty() && ::fsync(fd_) != 0) {
    reason = std::strerror(errno);
    ok = false;
  }
  if (::close(fd_) != 0 && ok) {
    reason = std::strerror(errno);
    ok = false;
  }
  fd_ = -1;
  if (ok && !tempName_.empty()) {
    // Keep the permissions an ordinary newly created file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(tempName_.c_str(), 0666 & ~mask);
    if (::rename(tempName_.c_str(), name_.c_str()) != 0) {
      reason = std::strerror(errno);
      ok = false;
    }
  }
  if (!ok && !tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  setFileToRemoveOnInterrupt("");
  open_ = false;
  return ok;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  setFileToRemoveOnInterrupt("");
  open_ = false;
}

}  // namespace kestrel
