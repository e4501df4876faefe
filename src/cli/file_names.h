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

/// The default name of the file made from a coordinate file: its name without the folder and
/// the last extension, and the extension: "e387.dat" gives "e387.lednicer.dat" for Lednicer.
std::string defaultFileNameOfInput(const std::string& input, const std::string& extension);

/// A default name placed as `destination` says: the destination itself when it names a file,
/// the name in it when it is a folder, the name alone when there is none.
std::string placedFileName(const std::string& name, const std::string& destination,
                           bool destinationIsFolder);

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
  std::string refusal;
};

/// The file of each designation. `destination` is "" for the default names in the current
/// folder, "-" for standard output, or the path given; `destinationIsFolder` says whether that
/// path names a folder (several designations always go into one), where the default names go.
/// Two designations may not share a name.
FileNames fileNames(const std::vector<ParsedDesignation>& designations,
                    const std::string& extension, const std::string& destination,
                    bool destinationIsFolder);

/// The same from the default name of each file, as a run of designations and coordinate
/// files has them.
FileNames fileNamesFrom(const std::vector<std::string>& defaultNames,
                        const std::string& destination, bool destinationIsFolder);

}  // namespace kestrel
