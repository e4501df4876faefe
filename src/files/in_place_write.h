#pragma once
// A file written in place, where a new file in its place would change what its name stands for
// (other hard links, another user's file in a sticky folder): its inode, and so its other
// names, owner, mode and attributes, are kept. A copy of its old text stands beside it until
// the new text is on disk, named for the file's device and inode (".kestrel-old-DEV-INO"), so
// that a run killed midway leaves the whole old text where any later run finds it; where the
// folder takes no copy, the file is not written. Two runs writing it take turns.

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace kestrel {

/// Why the file (`file`, under `target`) cannot be written in place now, checked before
/// anything is written: its folder takes no copy of its old text, or a copy left by a write
/// that was cut short stands there (unless a live writer is keeping it; the message names the
/// copy and the cp that puts it back). "" when it can be written.
std::string inPlaceFault(const std::string& target, const struct stat& file);

/// Writes the text over the file, waiting for another run that writes it (at most the time
/// setLockWaitLimit set, with a notice on standard error at once); "" or the reason, with the
/// old text whole in the file or in the copy beside it.
std::string writeInPlace(const std::string& target, std::string_view text);

}  // namespace kestrel
