/*
 * Hands out queued answers front first, removing each as it is read.
 */
#include "console/answer_list_console.h"

#include "core/limits.h"

namespace kestrel {

std::optional<std::string> AnswerListConsole::readLine(bool& tooLong) {
  if (answers_.empty()) return std::nullopt;
  std::string line = std::move(answers_.front());
  answers_.pop_front();
  tooLong = line.size() > kMaxAnswerLength;
  // The excess is dropped, not returned by the next call.
  if (tooLong) line.resize(kMaxAnswerLength);
  return line;
}

}  // namespace kestrel
