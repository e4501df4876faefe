#pragma once
// The output file. Nothing is written while the dialogue runs: the name is only checked when it
// is answered, and the whole text is written when the run completes. An existing file is
// replaced by a temporary file beside it that is renamed over it, so a run that fails or is
// interrupted leaves neither a half-written file nor a destroyed old one; where renaming would
// change what the name stands for (other hard links to the file, another user's file in a
// folder the user may not replace it in), the file is written in place instead, with a copy of
// its old text beside it until the new text is on disk (and not at all where that folder takes
// no copy). A replaced file keeps its mode, its extended attributes and access control list,
// and its owner and group where the system permits.

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/defaults.h"
#include "core/visible_text.h"

namespace kestrel {

/// "" when a file of this name can be created or replaced now, otherwise the reason (no file is
/// created). Checks: empty name, NUL, control characters (any byte < 0x20 or 0x7f: escape
/// sequences of arrow keys, tabs, a trailing CR), a folder, a missing folder, no permission, a
/// path too long, a pipe nobody reads (refused, not waited for).
std::string checkOutputName(const std::string& name);

/// The folder whose check a run of checks found last, and the verdict: the names of one
/// folder (a sweep's thousands) have it looked at once.
struct FolderVerdict {
  std::string folder;
  std::string fault;
};

/// The same, the folder of a new file taken from `last` when it is the one checked last (and
/// recorded there otherwise).
std::string checkOutputName(const std::string& name, std::optional<FolderVerdict>& last);

/// Sets how long an in-place write waits for another run writing the same file before it gives
/// up (a notice on standard error says at once that it waits, and for which file).
void setLockWaitLimit(double seconds);

/// Writes the whole text under the name; "" on success, else the reason, with whatever stood
/// under that name before left untouched and no temporary file left behind.
std::string writeOutputFile(const std::string& name, std::string_view text);

/// Makes an ending signal remove the scratch file and its folder while a library writes it
/// (files/scratch_file.h); "" for none.
void setScratchFileOnInterrupt(const std::string& file, const std::string& folder);

}  // namespace kestrel
