#pragma once
// What makes a file that file besides its text, carried over to the new file that replaces it:
// its owner and group, its mode, and its extended attributes, access control lists among them
// (as `cp --preserve=all` keeps them), so that a replacement never gives anyone more access.

#include <string>
#include <sys/stat.h>

namespace kestrel {

/// Gives the open new file `fd` the identity of `old` (the file now under `oldPath`): its
/// owner and group where the system permits, every extended attribute it has (an access
/// control list as well: none when the old file had none, whatever the folder's default), and
/// its mode, which on a file with an access control list is the list's mask. A file system that
/// has no modes, owners or attributes (FAT) has none to keep. "" or the reason.
std::string takeIdentity(int fd, const struct stat& old, const std::string& oldPath);

}  // namespace kestrel
