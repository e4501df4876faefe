#include "files/file_attributes.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace kestrel {
namespace {

constexpr const char* kAccessList = "system.posix_acl_access";

std::string errorText(int error) { return std::strerror(error); }

/// The errors of a file system that has no such thing to set (FAT has no modes or owners,
/// some have no extended attributes).
bool isUnsupported(int error) { return error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

/// The list of `path`'s extended attribute names (NUL-separated); false with errno set.
bool attributeNames(const std::string& path, std::vector<char>& names) {
  for (;;) {
    const ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) return false;
    names.resize(static_cast<std::size_t>(size));
    if (size == 0) return true;
    const ssize_t got = ::llistxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // grown meanwhile: asked again
  }
}

/// The value of one attribute; false with errno set.
bool attributeValue(const std::string& path, const char* name, std::vector<char>& value) {
  for (;;) {
    const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

/// Copies every extended attribute of `path` onto `fd`; "" or the reason. A security label the
/// user may not set is left to the system's own choice for the new file; any other attribute
/// that cannot be kept is a reason not to replace the file.
std::string copyAttributes(const std::string& path, int fd) {
  std::vector<char> names;
  if (!attributeNames(path, names)) return isUnsupported(errno) ? "" : errorText(errno);
  bool hasAccessList = false;
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
    const char* name = names.data() + at;
    const std::string_view shown(name);
    if (shown == kAccessList) hasAccessList = true;
    if (!attributeValue(path, name, value)) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return "cannot read its attribute " + std::string(shown) + ": " + errorText(errno);
    }
    if (::fsetxattr(fd, name, value.data(), value.size(), 0) == 0) continue;
    const bool securityLabel = shown.starts_with("security.");
    if (securityLabel && (errno == EPERM || errno == EACCES || isUnsupported(errno))) continue;
    return "cannot keep its attribute " + std::string(shown) + ": " + errorText(errno);
  }
  // A new file in a folder with a default access list starts with that list: the old file's
  // own access (none) is what it keeps.
  if (!hasAccessList && ::fremovexattr(fd, kAccessList) != 0 && errno != ENODATA &&
      !isUnsupported(errno)) {
    return "cannot keep its access without a list: " + errorText(errno);
  }
  return "";
}

}  // namespace

std::string takeIdentity(int fd, const struct stat& old, const std::string& oldPath) {
  // The owner first: changing it clears the set-user-ID and set-group-ID bits. A file that is
  // already the old one's owner's and group's needs no change (nor the journal entry of one).
  struct stat made {};
  const bool sameOwner =
      ::fstat(fd, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid;
  if (!sameOwner && ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM &&
      !isUnsupported(errno)) {
    return errorText(errno);
  }
  if (std::string reason = copyAttributes(oldPath, fd); !reason.empty()) return reason;
  // The mode last: on a file with an access list its group bits set the list's mask, which
  // the old mode holds. FAT has no modes (EPERM or ENOSYS): the new file has the mount's.
  if (::fchmod(fd, old.st_mode & 07777) != 0 && errno != EPERM && !isUnsupported(errno)) {
    return errorText(errno);
  }
  return "";
}

}  // namespace kestrel
