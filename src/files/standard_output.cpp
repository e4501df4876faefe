/*
 * Repeats unbuffered writes from where the last stopped, until all text is taken.
 */
#include "files/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrel {

std::string writeStandardOutput(std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    // Interrupted before any byte was taken, so the same range is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    // No progress would otherwise loop forever.
    if (n == 0) return "nothing could be written";
    done += static_cast<std::size_t>(n);
  }
  return "";
}

}  // namespace kestrel
