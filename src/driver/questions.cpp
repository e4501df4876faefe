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

}  // namespace

std::optional<float> parseNumberAnswer(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  std::size_t end = line.size();
  while (end > i && isBlank(line[end - 1])) --end;
  if (i == end) return 0.0f;

  // Validate the shape and build the text strtof understands (D exponents become E).
  std::string number;
  if (line[i] == '+' || line[i] == '-') number += line[i++];
  std::size_t mantissaDigits = 0;
  while (i < end && isDigit(line[i])) number += line[i++], ++mantissaDigits;
  if (i < end && line[i] == '.') {
    number += line[i++];
    while (i < end && isDigit(line[i])) number += line[i++], ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < end && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
    number += 'E';
    ++i;
    if (i < end && (line[i] == '+' || line[i] == '-')) number += line[i++];
    std::size_t exponentDigits = 0;
    while (i < end && isDigit(line[i])) number += line[i++], ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != end) return std::nullopt;

  errno = 0;
  const float value = std::strtof(number.c_str(), nullptr);
  if (!std::isfinite(value) || (errno == ERANGE && std::fabs(value) > 1.0f)) return std::nullopt;
  return value;
}

std::optional<std::string> parseTextAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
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
