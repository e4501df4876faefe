#include "files/folders.h"

#include <filesystem>
#include <system_error>
#include <sys/stat.h>

namespace kestrel {

bool isFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

namespace {

/// The path a name stands for, its links followed even where the last one dangles (a file is
/// then created where it points); the name itself where the path cannot be worked out.
std::filesystem::path resolvedPath(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path = name;
  // As many links as the system itself follows before it calls the chain a loop.
  for (int hop = 0; hop < 40 && fs::is_symlink(path, error); ++hop) {
    const fs::path link = fs::read_symlink(path, error);
    if (error) return name;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  // Made absolute first: a path none of which exists yet is otherwise left as it stands.
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::path(name) : resolved;
}

}  // namespace

bool sameFile(const std::string& one, const std::string& other) {
  // The files the names open, compared by device and inode: /dev/stdout and /dev/fd/1 are the
  // pipe or terminal standard output is, whatever their names.
  struct stat first {}, second {};
  if (::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  return resolvedPath(one) == resolvedPath(other);
}

std::string makeFolderFor(const std::string& fileName, std::vector<std::string>& made) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(fileName).parent_path();
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    std::error_code error;
    if (fs::is_directory(partial, error)) continue;
    // Something that is not a folder stands in the way: named, since "File exists" would
    // seem to be about the folder itself.
    if (fs::exists(fs::symlink_status(partial, error))) {
      return "cannot make the folder " + folder.string() + ": " + partial.string() +
             " is not a folder";
    }
    if (fs::create_directory(partial, error)) made.push_back(partial.string());
    if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
  }
  return "";
}

void removeFoldersMade(const std::vector<std::string>& made) {
  for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
    std::error_code notEmpty;
    std::filesystem::remove(*folder, notEmpty);
  }
}

}  // namespace kestrel
