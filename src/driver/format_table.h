#pragma once
// The output formats, one row each: the menu line, the dialogue's extra questions and the
// writer. The printed menu, the dispatch and the command line's names come from these rows.

#include <string>
#include <string_view>
#include <vector>

#include "writers/finished_section.h"

namespace kestrel {

class Console;

/// What the format's extra questions may set: the options, and the file name when the format
/// asks for another one (the refused name is then left behind as an empty file).
struct FormatAnswers {
  FormatOptions options;
  std::string fileName;
  std::string refusedName;
};

using AskFormatOptions = void (*)(Console& console, FormatAnswers& answers);

struct FormatRow {
  /// The menu number; 0 for a format the dialogue does not offer.
  float value;
  /// The command line's name of the format.
  const char* name;
  /// The extension of the default file name, without the point.
  const char* extension;
  /// The menu line, or nullptr for a format the dialogue does not offer.
  const char* menuLine;
  /// The dialogue's extra questions, or nullptr.
  AskFormatOptions askOptions;
  FormatWriter writer;
  /// Whether every value fits the writer's fixed fields: "" or the first that does not.
  FieldCheck fieldProblem;
};

/// Every format, those of the menu first in menu order.
const std::vector<FormatRow>& formatRows();

/// The format a menu answer selects: the nearest whole number to answer + 1, where 1 and 2
/// mean LED and 3..8 the formats 2..7; nullptr for any other value.
const FormatRow* formatForAnswer(float answer);

/// The format of a command-line name or menu number ("ises", "2"); nullptr for none.
const FormatRow* formatByName(std::string_view name);

}  // namespace kestrel
