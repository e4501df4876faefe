#include "console/input_reader.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "console/console.h"
#include "console/interrupt.h"

namespace kestrel {

bool InputReader::read() {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw InputFailure{std::strerror(errno)};
    }
    start_ = 0;
    end_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

bool InputReader::fill(int milliseconds, bool& timedOut) {
  timedOut = false;
  // Nobody to wake for: the read itself waits. (Polling first would also hide the EIO of a
  // background job at its terminal until something is typed.)
  if (milliseconds < 0 && continuedNotice() < 0) return read();
  for (;;) {
    // Waits for the input or for the notice that the program was continued after a stop.
    pollfd ready[2] = {{fd_, POLLIN, 0}, {continuedNotice(), POLLIN, 0}};
    const nfds_t count = ready[1].fd >= 0 ? 2 : 1;
    const int events = ::poll(ready, count, milliseconds);
    if (events < 0 && errno != EINTR) throw InputFailure{std::strerror(errno)};
    if (takeContinuedNotice() && onContinued_) onContinued_();
    if (events == 0) {
      timedOut = true;
      return false;
    }
    if (events < 0 || ready[0].revents == 0) continue;
    // Whatever poll says of the input (data, its end, an error, a descriptor that is not
    // open), the read tells which.
    return read();
  }
}

bool InputReader::hasWholeLine() const {
  return std::memchr(buffer_ + start_, '\n', end_ - start_) != nullptr;
}

int InputReader::nextByte() {
  bool timedOut = false;
  if (start_ == end_ && !fill(-1, timedOut)) return -1;
  return static_cast<unsigned char>(buffer_[start_++]);
}

int InputReader::nextByteWithin(int milliseconds) {
  bool timedOut = false;
  if (start_ == end_ && !fill(milliseconds, timedOut)) return -1;
  return static_cast<unsigned char>(buffer_[start_++]);
}

std::optional<std::string> InputReader::readLine(std::size_t limit, bool& tooLong) {
  tooLong = false;
  std::string line;
  bool readAnything = false;
  bool timedOut = false;
  for (;;) {
    if (start_ == end_ && !fill(-1, timedOut)) {
      if (!readAnything) return std::nullopt;
      break;
    }
    readAnything = true;
    // The rest of the line up to its end or the buffer's, taken at once.
    const char* from = buffer_ + start_;
    const void* newline = std::memchr(from, '\n', end_ - start_);
    const std::size_t length =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - from)
                : end_ - start_;
    const std::size_t room = limit - line.size();
    if (length > room) tooLong = true;
    line.append(from, length < room ? length : room);
    start_ += length;
    if (newline) {
      ++start_;
      break;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

InputReader& standardInput() {
  static InputReader reader(STDIN_FILENO);
  return reader;
}

}  // namespace kestrel
