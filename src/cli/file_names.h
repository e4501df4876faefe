#pragma once
// The names of the files a run writes: each designation's default name, or the one given.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/designations.h"

namespace kestrel {

/// The default name of a designation's file: its usual name in lower case without the blank,
/// and the extension: "naca2412.led", "naca65-212.dat", "biconvex0.06.scr".
std::string defaultFileName(const ParsedDesignation& designation, const std::string& extension);

/// The file of one designation: `destination` and `destinationIsFolder` as for fileNames.
std::string fileNameFor(const ParsedDesignation& designation, const std::string& extension,
                        const std::string& destination, bool destinationIsFolder);

/// The first of `count` names (`nameOf(i)`, made again when needed) that an earlier one
/// already is, or "" when all differ. Holds 8 bytes a name while it looks, and no name.
std::string firstRepeatedName(std::size_t count,
                              const std::function<std::string(std::size_t)>& nameOf);

struct FileNames {
  std::vector<std::string> names;
  /// "" when the names are usable, otherwise why not.
  std::string error;
};

/// The file of each designation. `destination` is "" for the default names in the current
/// folder, "-" for standard output, or the path given; `destinationIsFolder` says whether that
/// path names a folder (several designations always go into one), where the default names go.
/// Two designations may not share a name.
FileNames fileNames(const std::vector<ParsedDesignation>& designations,
                    const std::string& extension, const std::string& destination,
                    bool destinationIsFolder);

}  // namespace kestrel
