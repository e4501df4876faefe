#pragma once
// What --help and --version print.

#include <string>
#include <string_view>

namespace kestrel {

/// The usage text: the common options and the topics of the others, at most 40 lines of at
/// most 80 columns, with three examples.
std::string usageText();

/// The options of one topic of the help (a group of the option table), or of every topic for
/// "all"; the usage text for "".
std::string usageText(std::string_view topic);

/// "kestrel 4.5 (4f71b33)": the version and the commit built ("unknown" without git), and a
/// line end.
std::string versionText();

}  // namespace kestrel
