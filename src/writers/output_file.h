#pragma once
// The output file. Lines are collected in memory and written when the run completes: to a
// temporary file beside the target that is then renamed over it, so a run that fails or is
// interrupted leaves neither a half-written file nor a destroyed old one.

#include <string>
#include <string_view>

namespace kestrel {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Prepares the file of exactly this name. On failure returns false with the reason.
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
  /// Forgets the file: nothing is written and the temporary file is removed.
  void discard();

  const std::string& name() const { return name_; }
  const std::string& contents() const { return contents_; }
  bool isOpen() const { return open_; }

 private:
  std::string name_;
  std::string tempName_;  // empty when writing straight to a device or pipe
  std::string target_;    // what the temporary file replaces: the name, or the file it links to
  std::string contents_;
  std::string emptyName_;  // a name left as an empty file on commit, or empty
  int fd_ = -1;
  bool open_ = false;
  bool replacing_ = false;  // the name holds a file that the temporary file will replace
};

}  // namespace kestrel
