#pragma once
// The text of a file written by a library that writes only to a file it is given the name of
// (OpenCASCADE's STEP, IGES and STL writers): it writes into a private scratch folder, and the
// text is taken from there, so that the program's own output file (output_file.h) writes it
// safely wherever it goes, standard output too.

#include <functional>
#include <string>

namespace kestrel {

/// Calls `write` with the name of a file `baseName` in a fresh private folder, takes the text
/// it wrote, and removes the file and the folder. "" on success, otherwise `write`'s own
/// reason or why the scratch file could not be made or read.
std::string textThroughScratchFile(const std::string& baseName,
                                   const std::function<std::string(const std::string&)>& write,
                                   std::string& text);

}  // namespace kestrel
