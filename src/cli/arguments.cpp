#include "cli/arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "core/number_text.h"
#include "catalogue/spacings.h"

namespace kestrel {
namespace {

using Setter = std::string (*)(CommandLine& line, std::string_view value);

struct Option {
  const char* longName;
  char shortName;  ///< '\0' for none
  bool takesValue;
  Setter set;
};

std::optional<std::size_t> wholeNumber(std::string_view text) {
  std::size_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

std::optional<float> realNumber(std::string_view text) { return parseNumberText(text); }

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string pointCount(std::string_view name, std::string_view text, std::size_t& count) {
  const std::optional<std::size_t> value = wholeNumber(text);
  if (!value || !isUsablePointCount(static_cast<double>(*value))) {
    return std::string(name) + ": " + quoted(text) + " is not a whole number from 2 to " +
           std::to_string(kLargestPointCount);
  }
  count = *value;
  return "";
}

std::string positiveLength(std::string_view name, std::string_view text, float& length) {
  const std::optional<float> value = realNumber(text);
  if (!value || !(*value > 0.0f))
    return std::string(name) + ": " + quoted(text) + " is not a length above 0";
  length = *value;
  return "";
}

std::string setPoints(CommandLine& line, std::string_view value) {
  return pointCount("--points", value, line.stations.count);
}

std::string setComputationalPoints(CommandLine& line, std::string_view value) {
  return pointCount("--computational-points", value, line.computationalPoints);
}

std::string setSpacing(CommandLine& line, std::string_view value) {
  if (const SpacingRow* row = distributionByName(value)) {
    line.stations.spacing = row->value;
    return "";
  }
  std::string names;
  int last = 0;
  for (const SpacingRow& row : spacingRows()) {
    if (row.distribution == nullptr) continue;
    names += std::string(names.empty() ? "" : ", ") + row.name;
    last = static_cast<int>(row.value);
  }
  return "--spacing: " + quoted(value) + " is none of " + names + " (or 1 to " +
         std::to_string(last) + ")";
}

std::string setStations(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--stations: no file name was given";
  line.stationsFile = value;
  return "";
}

std::string setNoRedistribution(CommandLine& line, std::string_view) {
  line.redistribute = false;
  return "";
}

std::string setMeanLineA(CommandLine& line, std::string_view value) {
  const std::optional<float> a = realNumber(value);
  if (!a || *a < 0.0f || *a > 1.0f)
    return "--mean-line-a: " + quoted(value) + " is not from 0 to 1";
  line.meanLineA = *a;
  return "";
}

std::string setFormat(CommandLine& line, std::string_view value) {
  line.format = formatByName(value);
  if (line.format != nullptr) return "";
  std::string names;
  for (const FormatRow& row : formatRows())
    names += std::string(names.empty() ? "" : ", ") + row.name;
  return "--format: " + quoted(value) + " is none of " + names + " (or 1 to " +
         std::to_string(lastFormatNumber()) + ")";
}

std::string setOutput(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--output: no file name was given";
  line.output = value;
  return "";
}

std::string setUpstream(CommandLine& line, std::string_view value) {
  return positiveLength("--upstream", value, line.ises.upstream);
}

std::string setDownstream(CommandLine& line, std::string_view value) {
  return positiveLength("--downstream", value, line.ises.downstream);
}

std::string setMach(CommandLine& line, std::string_view value) {
  const std::optional<float> mach = realNumber(value);
  // The domain width 6 / sqrt(1 - M^2) needs |M| < 1.
  if (!mach || !(std::fabs(*mach) < 1.0f))
    return "--mach: " + quoted(value) + " is not between -1 and 1";
  line.ises.mach = *mach;
  return "";
}

std::string setEpplerCases(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--eppler-cases: no file name was given";
  line.epplerCasesFile = value;
  return "";
}

std::string setPlot(CommandLine& line, std::string_view value) {
  if (value.empty()) return "--plot: no file name was given";
  line.plot = value;
  return "";
}

std::string setFrame(CommandLine& line, std::string_view value) {
  if (const std::optional<Frame> frame = frameByName(value)) {
    line.frame = *frame;
    return "";
  }
  return "--frame: " + quoted(value) + " is neither " + frameName(Frame::Chord) + " nor " +
         frameName(Frame::Naca);
}

std::string setQuiet(CommandLine& line, std::string_view) {
  line.quiet = true;
  return "";
}

std::string setHelp(CommandLine& line, std::string_view) {
  line.action = CommandLine::Action::Help;
  return "";
}

std::string setVersion(CommandLine& line, std::string_view) {
  line.action = CommandLine::Action::Version;
  return "";
}

constexpr Option kOptions[] = {
    {"points", 'n', true, setPoints},
    {"computational-points", '\0', true, setComputationalPoints},
    {"spacing", 's', true, setSpacing},
    {"stations", '\0', true, setStations},
    {"no-redistribution", '\0', false, setNoRedistribution},
    {"mean-line-a", '\0', true, setMeanLineA},
    {"format", 'f', true, setFormat},
    {"output", 'o', true, setOutput},
    {"upstream", '\0', true, setUpstream},
    {"downstream", '\0', true, setDownstream},
    {"mach", '\0', true, setMach},
    {"eppler-cases", '\0', true, setEpplerCases},
    {"plot", '\0', true, setPlot},
    {"frame", '\0', true, setFrame},
    {"quiet", 'q', false, setQuiet},
    {"help", 'h', false, setHelp},
    {"version", '\0', false, setVersion},
};

const Option* findLong(std::string_view name) {
  for (const Option& option : kOptions) {
    if (name == option.longName) return &option;
  }
  return nullptr;
}

const Option* findShort(char name) {
  for (const Option& option : kOptions) {
    if (option.shortName != '\0' && name == option.shortName) return &option;
  }
  return nullptr;
}

/// The rules that concern several options or designations together.
std::string checkTogether(const CommandLine& line, bool pointsGiven, bool spacingGiven) {
  if (line.designations.empty()) return "no designation was given";
  if (!line.stationsFile.empty() && (pointsGiven || spacingGiven)) {
    return "--stations gives the stations itself: leave out --points and --spacing";
  }
  if (line.designations.size() > 1 && line.output == "-") {
    return "--output -: standard output takes one file, not " +
           std::to_string(line.designations.size());
  }
  if (line.designations.size() > 1 && line.plot == "-") {
    return "--plot -: standard output takes one drawing, not " +
           std::to_string(line.designations.size());
  }
  if (line.output == "-" && line.plot == "-") return "--output and --plot cannot both be -";
  return "";
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool pointsGiven = false, spacingGiven = false, optionsEnded = false;
  const auto fail = [](std::string message) {
    return ParsedArguments{std::nullopt, std::move(message)};
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      const std::optional<ParsedDesignation> parsed = parseDesignation(argument);
      if (!parsed) return fail(quoted(argument) + " is not a designation; " + designationForms());
      line.designations.push_back({argument, *parsed});
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }

    // "--name=value", "--name value", "-x value" or "-xvalue".
    const Option* option = nullptr;
    std::optional<std::string> value;
    std::string shown = argument;
    if (argument.starts_with("--")) {
      const std::size_t equals = argument.find('=');
      shown = argument.substr(0, equals);
      option = findLong(std::string_view(shown).substr(2));
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else {
      shown = argument.substr(0, 2);
      option = findShort(argument[1]);
      if (argument.size() > 2) value = argument.substr(2);
    }
    if (option == nullptr) return fail("unknown option " + shown);
    if (!option->takesValue && value) return fail(shown + " takes no value");
    if (option->takesValue && !value) {
      if (i + 1 == arguments.size()) return fail(shown + " needs a value");
      value = arguments[++i];
    }
    const std::string problem = option->set(line, value.value_or(""));
    if (!problem.empty()) return fail(problem);
    pointsGiven = pointsGiven || option->set == setPoints;
    spacingGiven = spacingGiven || option->set == setSpacing;
  }

  if (line.action != CommandLine::Action::Write) return {line, ""};
  const std::string problem = checkTogether(line, pointsGiven, spacingGiven);
  if (!problem.empty()) return fail(problem);
  for (CommandLine::Designation& designation : line.designations) {
    designation.parsed.digits.meanLineA = line.meanLineA;
  }
  return {line, ""};
}

}  // namespace kestrel
