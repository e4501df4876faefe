/*
 * Reads answers from the console and turns them into numbers or texts, asking again until one
 * fits. For a number, blanks are skipped, scanNumber copies the part it recognises into a form
 * strtof reads, and toFloat converts it and refuses what is out of range. parseNumberAnswer
 * demands that the number fills the line, while leadingNumber ignores what follows it. When the
 * input ends, the loops are left by an EndOfInput exception.
 */
#include "driver/questions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kestrel {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Reads one line or throws EndOfInput; an over-long line comes back with `tooLong`.
std::string readAnswer(Console& console, bool& tooLong) {
  tooLong = false;
  std::optional<std::string> line = console.readLine(tooLong);
  if (!line) throw EndOfInput{};
  return *line;
}

void writePrompt(Console& console, std::string_view prompt, PromptMark mark) {
  console.write(prompt);
  if (mark == PromptMark::Question) console.write("? ");
}

void redoFromStart(Console& console) { console.writeLine("Redo from start"); }

std::size_t copyDigits(std::string_view text, std::size_t& at, std::string& number) {
  std::size_t count = 0;
  while (at < text.size() && isDigit(text[at])) number += text[at++], ++count;
  return count;
}

/// Scans the number at the start of `text`: a sign, digits with an optional point (at least one
/// digit), and an E or D exponent when digits follow it. Returns the length scanned (0 when the
/// text does not begin with a number) and the number in strtof's form in `number`.
std::size_t scanNumber(std::string_view text, std::string& number) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  std::size_t digits = copyDigits(text, at, number);
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    digits += copyDigits(text, at, number);
  }
  // A sign or a point alone is no number. `number` may still hold that remnant, so callers must
  // look at the returned length first.
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    // The exponent is collected apart and taken over only when it has digits: "1.5E" scans 3
    // characters and leaves the E, while "2D3" becomes "2E3", which is 2000.
    std::size_t exponentAt = at + 1;
    std::string exponent = "E";
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
      exponent += text[exponentAt++];
    }
    if (copyDigits(text, exponentAt, exponent) > 0) {
      number += exponent;
      at = exponentAt;
    }
  }
  return at;
}

/// The nearest float to a scanned number; nullopt beyond the float range.
std::optional<float> toFloat(const std::string& number) {
  // strtof sets errno on a range error but does not clear it, so an older error would be taken for
  // a new one.
  errno = 0;
  const float value = std::strtof(number.c_str(), nullptr);
  // An overflow such as 1E39 gives infinity and is refused. An underflow can also set ERANGE, but
  // its result lies near 0, so 1E-50 is kept as a tiny value or 0.
  if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) > 1.0f)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> parseNumberAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  std::size_t end = line.size();
  while (end > start && isBlank(line[end - 1])) --end;
  // An empty line counts as 0, which the askNumber overload with a default then replaces by that
  // default.
  if (start == end) return 0.0f;
  const std::string_view text = line.substr(start, end - start);
  std::string number;
  // Anything left after the number refuses the answer: "1,2" scans 1 of its 3 characters.
  if (scanNumber(text, number) != text.size()) return std::nullopt;
  return toFloat(number);
}

std::optional<float> leadingNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  std::string number;
  // Text without a number at its start, such as "ABC", gives 0, and "12ABC" gives 12. nullopt is
  // left for a number beyond the float range.
  if (scanNumber(text.substr(start), number) == 0) return 0.0f;
  return toFloat(number);
}

std::optional<std::string> parseTextAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  // Unlike in parseNumberAnswer, a tab at the end is kept as part of the text.
  std::size_t end = line.size();
  while (end > start && line[end - 1] == ' ') --end;
  std::string_view text = line.substr(start, end - start);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return std::string(text.substr(1, text.size() - 2));
  }
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

float askNumber(Console& console, std::string_view prompt) {
  for (;;) {
    writePrompt(console, prompt, PromptMark::Question);
    bool tooLong = false;
    const std::string line = readAnswer(console, tooLong);
    if (!tooLong) {
      if (const std::optional<float> value = parseNumberAnswer(line)) return *value;
    }
    redoFromStart(console);
  }
}

float askNumber(Console& console, std::string_view prompt, float defaultValue) {
  const float value = askNumber(console, prompt);
  return value == 0.0f ? defaultValue : value;
}

std::string askText(Console& console, std::string_view prompt, PromptMark mark) {
  for (;;) {
    writePrompt(console, prompt, mark);
    bool tooLong = false;
    const std::string line = readAnswer(console, tooLong);
    if (!tooLong) {
      if (std::optional<std::string> text = parseTextAnswer(line)) return *text;
    }
    redoFromStart(console);
  }
}

void reportRefusal(Console& console, std::string_view message) { console.writeLine(message); }

}  // namespace kestrel
