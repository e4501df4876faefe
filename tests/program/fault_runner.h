#pragma once
// Tools for the whole-program fault tests: folders that clean up after themselves, runs with a
// time bound and a command prefix, a run that can be interrupted while it waits for an answer,
// and a listing of everything a run left in its folder.

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "program_runner.h"

namespace kestrel::testing {

/// A scratch folder that is removed with everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  /// The path of a file in the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  /// Creates (or replaces) a file in the folder with these bytes.
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

/// The command that runs the binary as an unprivileged user who may write in `folder` (made
/// writable for everyone): "" when the tests do not run as root, setpriv to user and group
/// 65534 when they do; nullopt when that user cannot be used here.
std::optional<std::string> unprivilegedPrefix(const std::string& folder);

/// Every file a run left in `folder` (dot files included, the runner's own .answers, .stdout
/// and .stderr left out), name -> contents; sub-folders are listed as "<name>/" -> "".
std::map<std::string, std::string> folderContents(const std::string& folder);

/// The names in a folder listing, for messages.
std::string namesOf(const std::map<std::string, std::string>& contents);

/// Where two texts first differ, with a little of each around it (texts here can be 1 MB).
std::string firstDifference(const std::string& expected, const std::string& actual);

/// A running program whose standard input stays open until the test closes or kills it.
class InteractiveRun {
 public:
  /// Starts the binary in `folder` with pipes for its standard input and output and its
  /// standard error in `folder`/.stderr; a `fileSizeLimit` of 0 or more bytes limits the size of
  /// every file it writes (pipes are not files, so the answers and the transcript are free).
  /// The program starts with `ignoredSignals` ignored, as under nohup.
  explicit InteractiveRun(const std::string& folder, long fileSizeLimit = -1,
                          const std::vector<int>& ignoredSignals = {});
  ~InteractiveRun();
  InteractiveRun(const InteractiveRun&) = delete;
  InteractiveRun& operator=(const InteractiveRun&) = delete;

  /// Sends one answer line.
  void send(const std::string& line);
  /// Reads the output until it ends with `text`; false when the output ends or 20 s pass.
  bool waitForOutputEnding(const std::string& text);
  /// Ends the program's input.
  void closeInput();
  /// Stops reading the program's output, as a reader that goes away does.
  void closeOutput();
  /// Sends a signal to the program.
  void signal(int signalNumber);
  /// Ends the input, reads the rest of the output and waits (at most kRunTimeLimit seconds,
  /// then the program is killed) for the program to end; returns its wait status.
  int wait();

  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int outputPipe_ = -1;
  std::string output_;
  bool waited_ = false;
};

}  // namespace kestrel::testing
