#pragma once
// Text files the program reads: the station files and the files of answers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

/// Reads a station file, never more than `capacity` stations of it: "" or the reason it cannot
/// be used. The dialogue and the command line read their station files this way.
std::string readStationFile(const std::string& name, std::size_t capacity,
                            std::vector<float>& stations);

/// The text of a file of answers, one a line, never more lines than the questions can take
/// (`mostLines`) nor longer lines than an answer may be; "" or why it is refused.
std::string readAnswerLines(const std::string& name, std::size_t mostLines, std::string& text);

}  // namespace kestrel
