#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "core/visible_text.h"

namespace kestrel {
namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

/// The designation that starts at argument i: "NACA" typed apart from its digits, as in
/// `kestrel NACA 2412`, takes the next argument with it (and i moves on to it).
std::string joinedDesignation(const std::vector<std::string>& arguments, std::size_t& i,
                              bool optionsEnded) {
  const std::string& argument = arguments[i];
  if (lowerCase(argument) != "naca" || i + 1 == arguments.size()) return argument;
  const std::string& next = arguments[i + 1];
  if (next.empty() || (!optionsEnded && next.size() > 1 && next[0] == '-')) return argument;
  ++i;
  return argument + " " + next;
}

bool isHelpTopic(std::string_view text) {
  return text == "all" || std::any_of(std::begin(kOptionGroups), std::end(kOptionGroups),
                                      [&](const char* group) { return text == group; });
}

ParsedArguments refused(RefusalKind kind, std::string subject, std::string message) {
  return {std::nullopt, Refusal{kind, std::move(subject), std::move(message)}};
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
  RequestBuilder builder(commandLineSpelling());
  bool optionsEnded = false;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption && isCoordinateFileName(argument)) {
      builder.takeCoordinateFile(argument);
      continue;
    }
    if (!isOption) {
      const std::string designation = joinedDesignation(arguments, i, optionsEnded);
      if (std::optional<Refusal> refusal = builder.takeDesignation(designation)) {
        return {std::nullopt, std::move(refusal)};
      }
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }

    // "--name=value", "--name value", "-x value" or "-xvalue".
    const OptionRow* row = nullptr;
    std::optional<std::string> value;
    std::string shown = argument;
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      shown = argument.substr(0, equals);
      row = optionByName(std::string_view(shown).substr(2));
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else {
      shown = argument.substr(0, 2);
      row = optionByShortName(argument[1]);
      if (argument.size() > 2) value = argument.substr(2);
    }
    shown = visibleName(shown);
    if (row == nullptr || (row->frontEnds & kCommandLine) == 0) {
      return refused(RefusalKind::UnknownOption, shown, "unknown option " + shown);
    }
    // --help takes a topic when one follows: --help all, --help cad.
    if (row->id == OptionId::Help && !value && i + 1 < arguments.size() &&
        isHelpTopic(arguments[i + 1])) {
      value = arguments[++i];
    }
    const bool takesValue = row->kind != OptionKind::Flag;
    if (!takesValue && value && row->id != OptionId::Help) {
      return refused(RefusalKind::BadValue, row->name, shown + " takes no value");
    }
    if (takesValue && !value) {
      if (i + 1 == arguments.size()) {
        return refused(RefusalKind::BadValue, row->name, shown + " needs a value");
      }
      value = arguments[++i];
    }
    if (std::optional<Refusal> refusal = builder.take(*row, value.value_or(""))) {
      return {std::nullopt, std::move(refusal)};
    }
  }
  BuiltRequest built = builder.finish();
  return {std::move(built.request), std::move(built.refusal)};
}

}  // namespace kestrel
