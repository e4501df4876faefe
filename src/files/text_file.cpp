#include "files/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/limits.h"
#include "stations/station_text.h"

namespace kestrel {
namespace {

/// Why a file of this kind is not read, or "".
std::string kindFault(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  // A pipe can block for ever or, as /dev/stdin, swallow the answers still to come; a device
  // can be endless.
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  return "";
}

}  // namespace

std::string readFilePieces(const std::string& name,
                           const std::function<bool(std::string_view)>& take) {
  // The system would take the name only up to the NUL: another file than the one named.
  if (name.find('\0') != std::string::npos) return "the name holds a NUL character";
  // The kind is known before the file is opened: opening a device or a pipe can itself wait
  // or act.
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return std::strerror(errno);
  if (std::string fault = kindFault(info); !fault.empty()) return fault;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  // The name may have been given to something else in between.
  std::string reason;
  if (::fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
  } else {
    reason = kindFault(info);
  }
  char buffer[65536];
  while (reason.empty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) reason = std::strerror(errno);
    if (n <= 0) break;
    if (!take(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
  }
  ::close(fd);
  return reason;
}

std::string readTextFile(const std::string& name, std::string& text) {
  text.clear();
  std::string reason = readFilePieces(name, [&text](std::string_view piece) {
    text.append(piece);
    return true;
  });
  if (!reason.empty()) text.clear();
  return reason;
}

std::string readStationFile(const std::string& name, std::size_t capacity,
                            std::vector<float>& stations) {
  StationTextReader reader(capacity, stations);
  std::string problem = readFilePieces(
      name, [&reader](std::string_view piece) { return reader.take(piece); });
  if (problem.empty()) problem = reader.finish();
  if (!problem.empty()) stations.clear();
  return problem;
}

std::string readAnswerLines(const std::string& name, std::size_t mostLines, std::string& text) {
  const std::size_t mostBytes = mostLines * (kMaxAnswerLength + 2);
  std::size_t lines = 0;
  std::string refusal;
  std::string problem = readFilePieces(name, [&](std::string_view piece) {
    lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    if (lines > mostLines) {
      refusal = "it holds more than " + std::to_string(mostLines) +
                " lines, more than the questions ask";
    } else if (text.size() + piece.size() > mostBytes) {
      refusal = "it is larger than " + std::to_string(mostBytes) + " bytes, more than " +
                std::to_string(mostLines) + " answers can be";
    } else {
      text.append(piece);
    }
    return refusal.empty();
  });
  if (problem.empty()) problem = refusal;
  if (!problem.empty()) text.clear();
  return problem;
}

}  // namespace kestrel
