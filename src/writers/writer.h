#pragma once
// What every format writer receives: the finished section, the console for its questions, and
// the open output file.

#include "console/console.h"
#include "driver/workspace.h"
#include "files/output_file.h"

namespace kestrel {

using FormatWriter = void (*)(Workspace& workspace, Console& console, OutputFile& file);

}  // namespace kestrel
