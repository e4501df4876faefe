#pragma once
// The output stage: the file-name question, the format menu and the chosen writer.

#include <string>
#include <vector>

#include "writers/writer.h"

namespace kestrel {

/// One row of the format menu: the printed line and the writer it selects.
struct FormatRow {
  float value;
  const char* menuLine;
  FormatWriter writer;
};

/// The seven formats in menu order.
const std::vector<FormatRow>& formatRows();

/// The writer for a format answer: the nearest whole number to answer + 1, where 1 and 2 mean
/// LED and 3..8 the formats 2..7; nullptr for any other value.
FormatWriter writerForAnswer(float answer);

/// Asks for the output file name until a file of that name can be created.
void askOutputFile(Console& console, OutputFile& file);

/// Shows the format menu, stores the answer in outputFormat and runs the chosen writer.
void chooseFormatAndWrite(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
