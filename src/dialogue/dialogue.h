#pragma once
// The whole life of the program at the console: one pass of the fixed dialogue from the title
// to the file.

#include <string>

#include "dialogue/limits_dialogue.h"
#include "sections/designation_digits.h"
#include "writers/finished_section.h"

namespace kestrel {

class Console;

/// What one run of the dialogue chose and made.
struct DialogueRecord {
  DialogueLimits limits;
  /// The family menu answer as typed (after its default).
  float family = 1.0f;
  DesignationDigits digits;
  /// Whether the preview's points are joined by lines.
  bool connectPoints = false;
  FinishedSection section;
  std::string fileName;
  /// "" when the file was written, otherwise why it was not.
  std::string failure;
};

/// Runs the dialogue to the end. Throws EndOfInput when the answers run out.
DialogueRecord runDialogue(Console& console);

}  // namespace kestrel
