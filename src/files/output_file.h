#pragma once
// The output file. Nothing is written while the dialogue runs: the name is only checked when it
// is answered, and the whole text is written when the run completes. An existing file is
// replaced by a temporary file beside it that is renamed over it, so a run that fails or is
// interrupted leaves neither a half-written file nor a destroyed old one; where renaming would
// change what the name stands for (other hard links to the file, a folder the user may not
// write in), the file is written in place instead. A replaced file keeps its mode, and its
// owner and group where the system permits.

#include <string>
#include <string_view>

namespace kestrel {

/// "" when a file of this name can be created or replaced now, otherwise the reason (no file is
/// created). Checks: empty name, NUL, control characters (any byte < 0x20 or 0x7f: escape
/// sequences of arrow keys, tabs, a trailing CR), a folder, a missing folder, no permission, a
/// path too long, a pipe nobody reads (refused, not waited for).
std::string checkOutputName(const std::string& name);

/// The name with its control characters made visible for a message (ESC as "^[", TAB "^I",
/// CR "^M", DEL "^?", other C0 bytes as ^@..^_), everything else as it stands.
std::string visibleName(std::string_view name);

/// Writes the whole text under the name; "" on success, else the reason, with whatever stood
/// under that name before left untouched and no temporary file left behind.
std::string writeOutputFile(const std::string& name, std::string_view text);

/// Creates or empties the file (used when a refused script name is left behind empty).
std::string leaveEmptyFile(const std::string& name);

/// The dialogue's output file: lines collected in memory, written by writeOutputFile on commit.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Takes the name when checkOutputName accepts it. On failure returns false with the reason.
  bool open(const std::string& name, std::string& reason);
  /// Writes text without a line end.
  void write(std::string_view text);
  /// Writes text and CR LF.
  void writeLine(std::string_view text);
  /// Makes commit also leave an empty file under `name` (created, or emptied when it exists)
  /// before the file itself is written, so that a run that fails or is interrupted first
  /// leaves whatever stands under that name untouched. Cleared by open and discard.
  void leaveEmptyOnCommit(const std::string& name);
  /// Writes everything to disk under the file's name. On failure returns false with the reason
  /// and leaves whatever stood under that name before untouched.
  bool commit(std::string& reason);
  /// Forgets the file: nothing is written.
  void discard();

  const std::string& name() const { return name_; }
  const std::string& contents() const { return contents_; }
  bool isOpen() const { return open_; }

 private:
  std::string name_;
  std::string contents_;
  std::string emptyName_;  // a name left as an empty file on commit, or empty
  bool open_ = false;
};

}  // namespace kestrel
