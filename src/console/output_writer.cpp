#include "console/output_writer.h"

#include <unistd.h>

#include "console/standard_output.h"

namespace kestrel {

void OutputWriter::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kBufferSize) flush();
}

void OutputWriter::flush() {
  // A reader that has gone away loses the rest, as with any stream.
  writeWholeText(fd_, pending_);
  pending_.clear();
}

OutputWriter& standardOutput() {
  static OutputWriter writer(STDOUT_FILENO);
  return writer;
}

}  // namespace kestrel
