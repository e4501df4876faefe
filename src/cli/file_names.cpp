#include "cli/file_names.h"

#include <cctype>
#include <string_view>
#include <unordered_set>

#include "core/visible_text.h"

namespace kestrel {

std::string defaultFileName(const ParsedDesignation& designation, const std::string& extension) {
  // The name of the file keeps to the digits: no brackets of a low-drag range, no blank and
  // "a=" of a mean line.
  ParsedDesignation digitsOnly = designation;
  digitsOnly.digits.lowDragRange = 0.0f;
  digitsOnly.digits.meanLineA = 1.0f;
  std::string name;
  for (char c : designationName(digitsOnly)) {
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name + "." + extension;
}

std::string defaultFileNameOfInput(const std::string& input, const std::string& extension) {
  const std::size_t slash = input.find_last_of('/');
  std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
    name.erase(dot);
  }
  return name + "." + extension;
}

FileNames fileNames(const std::vector<ParsedDesignation>& designations,
                    const std::string& extension, const std::string& destination,
                    bool destinationIsFolder) {
  std::vector<std::string> defaults;
  for (const ParsedDesignation& designation : designations) {
    defaults.push_back(defaultFileName(designation, extension));
  }
  return fileNamesFrom(defaults, destination, destinationIsFolder);
}

FileNames fileNamesFrom(const std::vector<std::string>& defaultNames,
                        const std::string& destination, bool destinationIsFolder) {
  FileNames result;
  if (!destination.empty() && !destinationIsFolder) {
    result.names.assign(defaultNames.size(), destination);
  } else {
    const std::string folder = destination.empty()         ? ""
                               : destination.back() == '/' ? destination
                                                           : destination + "/";
    for (const std::string& name : defaultNames) result.names.push_back(folder + name);
  }
  // A set of the names seen so far: the check stays linear for a sweep of any length.
  std::unordered_set<std::string_view> seen;
  seen.reserve(result.names.size());
  for (const std::string& name : result.names) {
    if (!seen.insert(name).second) {
      result.error = "two sections would both be written to " + visibleName(name);
      return result;
    }
  }
  return result;
}

}  // namespace kestrel
