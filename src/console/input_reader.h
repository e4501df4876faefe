#pragma once
// The answers as they come from standard input: a small buffered reader on read(2), so that a
// read that fails (a closed or unreadable input, a terminal that went away) is told apart from
// the end of the input and reported, never thrown out of the standard streams as an abort.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace kestrel {

class InputReader {
 public:
  explicit InputReader(int fd) : fd_(fd) {}
  InputReader(const InputReader&) = delete;
  InputReader& operator=(const InputReader&) = delete;

  /// Reads one line of at most `limit` bytes without its line end and one CR before it (the
  /// rest of a longer line is skipped and `tooLong` set); nullopt when the input has ended and
  /// nothing was read (an empty line is ""). Throws InputFailure when a read fails.
  std::optional<std::string> readLine(std::size_t limit, bool& tooLong);
  /// Whether a whole line is buffered, so that readLine needs no read(2).
  bool hasWholeLine() const;
  /// The next byte (0 to 255), or -1 at the end of the input. Throws InputFailure.
  int nextByte();
  /// The next byte if one is buffered or arrives within `milliseconds`; -1 otherwise.
  int nextByteWithin(int milliseconds);

  /// Called, while a read waits, each time the program was continued after a stop: the screen
  /// is set up again there. Empty for none.
  void setOnContinued(std::function<void()> onContinued) { onContinued_ = std::move(onContinued); }

 private:
  /// Waits for input (at most `milliseconds`, -1 for ever) and refills the buffer; false at the
  /// end of the input or when the time ran out (`timedOut` then set).
  bool fill(int milliseconds, bool& timedOut);
  /// One read(2) into the empty buffer; false at the end of the input.
  bool read();

  int fd_;
  char buffer_[65536];
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::function<void()> onContinued_;
};

/// The reader of standard input that every console shares.
InputReader& standardInput();

}  // namespace kestrel
