#pragma once
// Folders the command line writes its files into.

#include <string>
#include <vector>

namespace kestrel {

/// Whether the path names an existing folder (or a link to one).
bool isFolder(const std::string& path);

/// Whether the two names stand for the same file: the same file where they exist (through
/// links or other hard links), or the same path once links and "." or ".." are resolved.
bool sameFile(const std::string& one, const std::string& other);

/// Makes the folder a file of this name goes into, with any folders above it that are
/// missing, each added to `made` as it is made; "" when it stands (or the name has no folder
/// part), otherwise the reason.
std::string makeFolderFor(const std::string& fileName, std::vector<std::string>& made);

/// Removes the folders `makeFolderFor` made, the deepest first, where they are still empty.
void removeFoldersMade(const std::vector<std::string>& made);

}  // namespace kestrel
