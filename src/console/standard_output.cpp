/*
 * Repeats write(2) until the text is out, returning the first lasting failure as text; an empty
 * text makes no call.
 */
#include "console/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrel {

std::string writeWholeText(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // Interrupted before any byte went out, so the same rest is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::strerror(errno);
    if (n == 0) return "nothing could be written";
    done += static_cast<std::size_t>(n);
  }
  return "";
}

std::string writeStandardOutput(std::string_view text) { return writeWholeText(STDOUT_FILENO, text); }

}  // namespace kestrel
