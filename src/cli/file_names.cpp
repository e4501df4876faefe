#include "cli/file_names.h"

#include <cctype>
#include <string_view>
#include <unordered_set>

namespace kestrel {

std::string defaultFileName(const ParsedDesignation& designation, const std::string& extension) {
  std::string name;
  for (char c : designationName(designation)) {
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name + "." + extension;
}

bool isScriptFileName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string last = name.substr(name.size() - 4);
  for (char& c : last) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return last == ".scr";
}

FileNames fileNames(const std::vector<ParsedDesignation>& designations,
                    const std::string& extension, const std::string& destination,
                    bool destinationIsFolder) {
  FileNames result;
  if (!destination.empty() && !destinationIsFolder) {
    result.names.assign(designations.size(), destination);
  } else {
    const std::string folder = destination.empty()         ? ""
                               : destination.back() == '/' ? destination
                                                           : destination + "/";
    for (const ParsedDesignation& designation : designations) {
      result.names.push_back(folder + defaultFileName(designation, extension));
    }
  }
  // A set of the names seen so far: the check stays linear for a sweep of any length.
  std::unordered_set<std::string_view> seen;
  seen.reserve(result.names.size());
  for (const std::string& name : result.names) {
    if (!seen.insert(name).second) {
      result.error = "two designations would both be written to " + name;
      return result;
    }
  }
  return result;
}

}  // namespace kestrel
