#pragma once
// Text files the program reads (the station files).

#include <functional>
#include <string>
#include <string_view>

namespace kestrel {

/// Reads a whole regular file into text; "" on success, else the reason ("it is a folder", "it
/// is not a regular file", strerror text for open/read failures, including a read that fails
/// midway such as /proc/self/mem; a NUL in the name).
std::string readTextFile(const std::string& name, std::string& text);

/// Reads a regular file as readTextFile does, but hands it to `take` a piece at a time and
/// stops as soon as `take` returns false: nothing is held beyond what the taker keeps, so a
/// file of any size is read with a bound. "" when the file could be read (whatever the taker
/// made of it), else the reason as for readTextFile.
std::string readFilePieces(const std::string& name,
                           const std::function<bool(std::string_view)>& take);

}  // namespace kestrel
