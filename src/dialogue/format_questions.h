#pragma once
// The dialogue's extra questions of the formats that have any.

#include "dialogue/format_table.h"

namespace kestrel {

/// The ISES domain lengths and the Mach number.
void askIsesOptions(Console& console, FormatAnswers& answers);

/// The Eppler analysis cases.
void askEpplerOptions(Console& console, FormatAnswers& answers);

/// The VSAERO writer shows a blank line.
void showVsaeroLine(Console& console, FormatAnswers& answers);

/// A script's name must end in SCR or scr: a refused name is dropped (no file it names is
/// touched), and one more name is asked and taken as it is.
void checkScriptName(Console& console, FormatAnswers& answers);

}  // namespace kestrel
