#include "cli/file_names.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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

std::string placedFileName(const std::string& name, const std::string& destination,
                           bool destinationIsFolder) {
  if (!destination.empty() && !destinationIsFolder) return destination;
  if (destination.empty()) return name;
  return destination.back() == '/' ? destination + name : destination + "/" + name;
}

std::string fileNameFor(const ParsedDesignation& designation, const std::string& extension,
                        const std::string& destination, bool destinationIsFolder) {
  return placedFileName(defaultFileName(designation, extension), destination,
                        destinationIsFolder);
}

std::string firstRepeatedName(std::size_t count,
                              const std::function<std::string(std::size_t)>& nameOf) {
  // The names' hashes, sorted: equal names have equal hashes, so only names whose hash comes
  // twice can repeat. Those few are then compared in full, in order, so the first repeat is
  // found as a set of every name would find it, without holding every name.
  std::vector<std::uint64_t> hashes;
  hashes.reserve(count);
  for (std::size_t i = 0; i < count; ++i) hashes.push_back(std::hash<std::string>{}(nameOf(i)));
  std::sort(hashes.begin(), hashes.end());
  std::vector<std::uint64_t> shared;
  for (std::size_t i = 1; i < hashes.size(); ++i) {
    if (hashes[i] == hashes[i - 1] && (shared.empty() || shared.back() != hashes[i])) {
      shared.push_back(hashes[i]);
    }
  }
  hashes = {};
  if (shared.empty()) return "";
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < count; ++i) {
    std::string name = nameOf(i);
    if (!std::binary_search(shared.begin(), shared.end(), std::hash<std::string>{}(name))) {
      continue;
    }
    if (!seen.insert(name).second) return name;
  }
  return "";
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
  for (const std::string& name : defaultNames) {
    result.names.push_back(placedFileName(name, destination, destinationIsFolder));
  }
  const std::string repeated = firstRepeatedName(
      result.names.size(), [&](std::size_t i) { return result.names[i]; });
  if (!repeated.empty()) {
    result.refusal = "two sections would both be written to " + visibleName(repeated);
  }
  return result;
}

}  // namespace kestrel
