#pragma once
// What --help and --version print.

#include <string>

namespace kestrel {

/// The usage text: at most 24 lines of at most 80 columns, with three examples.
std::string usageText();

/// "kestrel 4.5 (4f71b33)": the version and the commit built ("unknown" without git), and a
/// line end.
std::string versionText();

}  // namespace kestrel
