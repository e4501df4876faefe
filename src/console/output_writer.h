#pragma once
// Buffered text written straight to a file descriptor with write(2): the transcript's output,
// without the start-up cost of the standard streams.

#include <string>
#include <string_view>

namespace kestrel {

class OutputWriter {
 public:
  explicit OutputWriter(int fd) : fd_(fd) {}
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;
  ~OutputWriter() { flush(); }

  void write(std::string_view text);
  void write(char c) { write(std::string_view(&c, 1)); }
  /// Writes what is buffered. A reader that has gone away loses the rest, as with any stream.
  void flush();

 private:
  /// Bytes held before they are written.
  static constexpr std::size_t kBufferSize = 1 << 16;

  int fd_;
  std::string pending_;
};

/// The writer of standard output.
OutputWriter& standardOutput();

}  // namespace kestrel
