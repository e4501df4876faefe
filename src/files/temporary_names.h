#pragma once
// The names of the files the program makes beside a target while it writes it, where the file
// system offers no unnamed temporary file: ".NAME.kestrel-PID-XXXXXX", the process's id in the
// name and an exclusive lock on the file while it is in use, so that a later run can tell the
// leftovers of a run that was killed from the files of one still at work, and remove them.

#include <string>

namespace kestrel {

/// The folder part of a name ("." for none, "/" for the root).
std::string folderOf(const std::string& name);

/// The last part of a name.
std::string baseOf(const std::string& name);

/// A name beside `target` that nothing has yet, of the form above (the target's own name in it
/// where that still fits the longest name a folder entry may have).
std::string freshTemporaryName(const std::string& target);

/// Creates the file `name` (O_EXCL) with `mode` less the umask and takes the exclusive lock
/// that marks it in use; -1 with errno set.
int createLockedTemporary(const std::string& name, unsigned mode);

/// Removes, once per folder and run, this user's temporaries in `folder` that a process no
/// longer running left behind: its id names no process and nothing holds its lock.
void removeStaleTemporaries(const std::string& folder);

/// Gives the unnamed file `fd` (made with O_TMPFILE) the name `name`; false with errno set when
/// it cannot be.
bool linkUnnamedFile(int fd, const std::string& name);

/// Whether `entry` (a name in a folder) has the form of a temporary name, with the id of the
/// process that made it in `pid`.
bool isTemporaryName(const std::string& entry, long& pid);

}  // namespace kestrel
