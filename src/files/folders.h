#pragma once
// Folders the command line writes its files into.

#include <string>

namespace kestrel {

/// Whether the path names an existing folder (or a link to one).
bool isFolder(const std::string& path);

/// Makes the folder a file of this name goes into, with any folders above it that are
/// missing; "" when it stands (or the name has no folder part), otherwise the reason.
std::string makeFolderFor(const std::string& fileName);

}  // namespace kestrel
