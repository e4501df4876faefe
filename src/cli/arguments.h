#pragma once
// The command line read into what a run is to do: a pure function of the arguments, so every
// rule is checked before anything is read or written. The options are the catalogue's rows
// and the request builder checks them; this reads only the arguments' own syntax.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/options.h"
#include "catalogue/refusal.h"

namespace kestrel {

using CommandLine = SweepRequest;

struct ParsedArguments {
  /// Set when the arguments are usable...
  std::optional<CommandLine> commandLine;
  /// ...otherwise why they are refused.
  std::optional<Refusal> refusal;
};

/// Reads the arguments after the program name.
ParsedArguments parseArguments(const std::vector<std::string>& arguments);

}  // namespace kestrel
