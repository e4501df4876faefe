#pragma once
// The analysis cases of an Eppler deck, composed in a dialogue: "MACH", "ALFA", "DIAG", "RE",
// "CDCL", "FLAP" and the closing "ENDE".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class Console;

/// The most lines a file of answers to the analysis-case questions may hold. A complete set of
/// cases asks 45 questions when each answer is taken (14 angles, 5 combinations of Re and
/// transition, a flap); the rest leaves room for answers refused and asked again, or for help.
constexpr std::size_t kMostEpplerAnswers = 100;

/// Asks the analysis cases and returns their cards, each line ending in CR LF, "ENDE" last.
std::string askEpplerCases(Console& console);

/// The cards that these answers to the same questions give, one answer a line; "" in `problem`
/// or why the answers do not fit the questions (too few or too many).
std::string epplerCasesFromAnswers(std::vector<std::string> answers, std::string& problem);

/// The same for a text of answers, one a line as a file holds them: CR LF or LF, and no empty
/// answer after the last line end.
std::string epplerCasesFromText(std::string_view text, std::string& problem);

}  // namespace kestrel
