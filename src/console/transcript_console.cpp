#include "console/transcript_console.h"

#include "core/limits.h"

namespace kestrel {

TranscriptConsole::TranscriptConsole(InputReader& in, OutputWriter& out, bool echoAnswers)
    : in_(in), out_(out), echoAnswers_(echoAnswers) {}

void TranscriptConsole::write(std::string_view text) {
  out_.write(text);
  if (!text.empty()) midLine_ = true;
}

void TranscriptConsole::newLine() {
  out_.write('\n');
  midLine_ = false;
}

void TranscriptConsole::locate(int, int) { startLine(); }

void TranscriptConsole::startLine() {
  if (midLine_) newLine();
}

std::optional<std::string> TranscriptConsole::readLine(bool& tooLong) {
  // The question must be out before the program waits for its answer; an answer that is
  // already here (piped in with the others) needs no wait, and the text goes out in one write.
  if (!in_.hasWholeLine()) out_.flush();
  std::optional<std::string> line = in_.readLine(kMaxAnswerLength, tooLong);
  if (!line) return line;
  if (echoAnswers_) {
    out_.write(*line);
    out_.write('\n');
  }
  midLine_ = false;
  return line;
}

}  // namespace kestrel
