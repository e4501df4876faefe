/*
 * Asks questions at the console and repeats them until an answer can be used. askNumber and
 * askText read a line, parse it and start over when it does not fit; the point count and the
 * output name are asked through them and add a check and a message of their own. Answers go back
 * to the caller and nothing is stored here between questions. When the input ends, the loops are
 * left by an EndOfInput exception.
 */
#include "dialogue/questions.h"

#include "core/limits.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/number_format.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "files/output_file.h"

namespace kestrel {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

/// Reads one line or throws EndOfInput; an over-long line comes back with `tooLong`.
std::string readAnswer(Console& console, bool& tooLong) {
  tooLong = false;
  std::optional<std::string> line = console.readLine(tooLong);
  // Thrown rather than returned as an empty string, because parseTextAnswer takes an empty line as
  // a valid answer.
  if (!line) throw EndOfInput{};
  return *line;
}

void writePrompt(Console& console, std::string_view prompt, PromptMark mark) {
  console.write(prompt);
  if (mark == PromptMark::Question) console.write("? ");
}

void redoFromStart(Console& console) { console.writeLine(kRedoFromStart); }

}  // namespace

std::optional<std::string> parseTextAnswer(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  // Only spaces are dropped at the end, unlike at the start: a final tab stays in the text, and
  // after a closing quote it keeps the quotes from being recognised.
  std::size_t end = line.size();
  while (end > start && line[end - 1] == ' ') --end;
  std::string_view text = line.substr(start, end - start);
  // The size test keeps a single quote character, which is both front and back, from taking size()
  // - 2 below zero.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return std::string(text.substr(1, text.size() - 2));
  }
  if (text.find(',') != std::string_view::npos) return std::nullopt;
  return std::string(text);
}

bool isYes(std::string_view answer) { return answer == "Y" || answer == "y"; }
bool isNo(std::string_view answer) { return answer == "N" || answer == "n"; }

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

std::string upperCase(std::string text) {
  // std::toupper is undefined for most negative values, so the lambda takes an unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::size_t askPointCount(Console& console, std::string_view prompt, float limit) {
  const float count = askNumberUntil(console, prompt, [&](float value) -> std::string {
    if (isUsablePointCount(value, limit)) return "";
    return " *** THE NUMBER OF POINTS MUST BE A WHOLE NUMBER FROM 2 TO" + plainNumber(limit) +
           " ***";
  });
  // Reached only with a count that isUsablePointCount accepted; the empty string from the lambda
  // is what ends the asking.
  return toIndex(count);
}

std::string askOutputName(Console& console) {
  for (;;) {
    const std::string name = askText(console, " Enter The Filename For Output Of The Coordinates");
    const std::string reason = checkOutputName(name);
    if (reason.empty()) return name;
    reportRefusal(console, " *** CANNOT CREATE FILE " + visibleName(name) + ": " + reason + " ***");
  }
}

}  // namespace kestrel
