#pragma once
// The dialogue's columns of the output formats it offers: the menu line and the extra
// questions, each row pointing at its row of the catalogue's format table, in menu order.

#include <string>
#include <vector>

#include "catalogue/formats.h"

namespace kestrel {

class Console;

/// What the format's extra questions may set: the options, and the file name when the format
/// asks for another one (nothing is written under the refused name).
struct FormatAnswers {
  FormatOptions options;
  std::string fileName;
};

using AskFormatOptions = void (*)(Console& console, FormatAnswers& answers);

struct FormatDialogueRow {
  const FormatRow& format;
  const char* menuLine;
  /// The dialogue's extra questions, or nullptr.
  AskFormatOptions askOptions;
};

/// The formats of the menu in menu order.
const std::vector<FormatDialogueRow>& formatDialogueRows();

/// The format a menu answer selects: the nearest whole number to answer + 1, where 1 and 2
/// mean LED and 3..8 the formats 2..7; nullptr for any other value.
const FormatDialogueRow* formatForAnswer(float answer);

}  // namespace kestrel
