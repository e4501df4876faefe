#include "console/transcript_console.h"

#include "core/limits.h"

namespace kestrel {

std::optional<std::string> readBoundedLine(std::istream& in, std::size_t limit, bool& tooLong) {
  tooLong = false;
  std::string line;
  std::streambuf* buffer = in.rdbuf();
  bool readAnything = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (!readAnything) return std::nullopt;
      break;
    }
    readAnything = true;
    if (c == '\n') break;
    if (line.size() < limit) {
      line += static_cast<char>(c);
    } else {
      tooLong = true;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TranscriptConsole::TranscriptConsole(std::istream& in, std::ostream& out, bool echoAnswers)
    : in_(in), out_(out), echoAnswers_(echoAnswers) {}

void TranscriptConsole::write(std::string_view text) {
  out_ << text;
  if (!text.empty()) midLine_ = true;
}

void TranscriptConsole::newLine() {
  out_ << '\n';
  midLine_ = false;
}

void TranscriptConsole::locate(int, int) { startLine(); }

void TranscriptConsole::startLine() {
  if (midLine_) newLine();
}

std::optional<std::string> TranscriptConsole::readLine(bool& tooLong) {
  out_.flush();
  std::optional<std::string> line = readBoundedLine(in_, kMaxAnswerLength, tooLong);
  if (!line) return line;
  if (echoAnswers_) {
    out_ << *line << '\n';
  }
  midLine_ = false;
  return line;
}

}  // namespace kestrel
