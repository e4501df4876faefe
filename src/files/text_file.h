#pragma once
// Text files the program reads (the station files).

#include <string>

namespace kestrel {

/// Reads a whole regular file into text; "" on success, else the reason ("it is a folder", "it
/// is not a regular file", strerror text for open/read failures, including a read that fails
/// midway such as /proc/self/mem; a NUL in the name).
std::string readTextFile(const std::string& name, std::string& text);

}  // namespace kestrel
