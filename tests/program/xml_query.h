#pragma once
// Reads XML files the program writes with a real XML parser: xmllint (Debian libxml2-utils).

#include <optional>
#include <string>

namespace kestrel::testing {

bool xmllintInstalled();

/// xmllint's complaints about a file that is not well-formed XML; "" for a well-formed one.
std::string xmlErrors(const std::string& path);

/// The value of an XPath expression (a string(), count() or the like) over the file; nullopt
/// when xmllint cannot evaluate it.
std::optional<std::string> xpathValue(const std::string& path, const std::string& expression);

}  // namespace kestrel::testing
