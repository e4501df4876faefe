#pragma once
// The question rules every dialogue uses: a prompt, "? ", one answer line; numbers and texts
// checked as the console checks them, "Redo from start" and the question again.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kestrel {

/// What a refused number or text answer draws before the question is asked again.
inline constexpr std::string_view kRedoFromStart = "Redo from start";

/// One text item: leading blanks and tabs and trailing blanks removed; a text enclosed in
/// double quotes loses them and may hold commas; a comma elsewhere: nullopt.
std::optional<std::string> parseTextAnswer(std::string_view line);

/// Yes and no are the single letters Y and N, in either case; anything else is neither.
bool isYes(std::string_view answer);
bool isNo(std::string_view answer);

/// Whether the prompt is followed by "? ".
enum class PromptMark { Question, None };

/// Asks until a number is typed. Does not apply defaults.
float askNumber(Console& console, std::string_view prompt);

/// Asks until a number is typed; an answer of exactly 0 (so also the empty one) gives the default.
float askNumber(Console& console, std::string_view prompt, float defaultValue);

/// Asks until one text item is typed.
std::string askText(Console& console, std::string_view prompt,
                    PromptMark mark = PromptMark::Question);

/// Asks until `accept` takes the answer: it returns "" for a usable value, otherwise the
/// message line written before the question is asked again.
template <typename Accept>
float askNumberUntil(Console& console, std::string_view prompt, Accept accept) {
  for (;;) {
    const float value = askNumber(console, prompt);
    const std::string problem = accept(value);
    if (problem.empty()) return value;
    console.writeLine(problem);
  }
}

/// Writes a message line for a refused answer (the caller asks again).
void reportRefusal(Console& console, std::string_view message);

/// The text in capitals, as the dialogue's refusals stand: "VALUE 3 (0.3) ...".
std::string upperCase(std::string text);

/// Asks a point count until it is a whole number from 2 to `limit`.
std::size_t askPointCount(Console& console, std::string_view prompt, float limit);

/// Asks for the output file's name until a file of that name can be created or replaced.
std::string askOutputName(Console& console);

}  // namespace kestrel
