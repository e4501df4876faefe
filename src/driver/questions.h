#pragma once
// The question rules every dialogue uses: a prompt, "? ", one answer line; numbers and texts
// checked as the console checks them, "Redo from start" and the question again.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kestrel {

/// One number: blanks, a sign, digits with an optional point, an optional E or D exponent,
/// blanks. The empty line gives 0. Anything else, or a value beyond the float range: nullopt.
std::optional<float> parseNumberAnswer(std::string_view line);

/// The value of the number the text begins with (after blanks and tabs), by the same number
/// rule; whatever follows is ignored. 0 when the text does not begin with a number; nullopt
/// beyond the float range.
std::optional<float> leadingNumber(std::string_view text);

/// One text item: leading blanks and tabs and trailing blanks removed; a text enclosed in
/// double quotes loses them and may hold commas; a comma elsewhere: nullopt.
std::optional<std::string> parseTextAnswer(std::string_view line);

/// Whether the prompt is followed by "? ".
enum class PromptMark { Question, None };

/// Asks until a number is typed. Does not apply defaults.
float askNumber(Console& console, std::string_view prompt);

/// Asks until a number is typed; an answer of exactly 0 (so also the empty one) gives the default.
float askNumber(Console& console, std::string_view prompt, float defaultValue);

/// Asks until one text item is typed.
std::string askText(Console& console, std::string_view prompt,
                    PromptMark mark = PromptMark::Question);

/// Writes a message line for a refused answer (the caller asks again).
void reportRefusal(Console& console, std::string_view message);

}  // namespace kestrel
