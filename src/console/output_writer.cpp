#include "console/output_writer.h"

#include <cerrno>
#include <unistd.h>

namespace kestrel {

void OutputWriter::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kBufferSize) flush();
}

void OutputWriter::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

OutputWriter& standardOutput() {
  static OutputWriter writer(STDOUT_FILENO);
  return writer;
}

}  // namespace kestrel
