// Showing the preview's graphics screen on each console backend.
#include "console/framebuffer.h"
#include "console/terminal_console.h"
#include "console/transcript_console.h"

namespace kestrel {

void TerminalConsole::showPicture(const Framebuffer&) {}

void TranscriptConsole::showPicture(const Framebuffer&) {}

}  // namespace kestrel
