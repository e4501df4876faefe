#include "cad/wing_table.h"

#include <array>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/visible_text.h"

namespace kestrel {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

/// The line without its comment, split at blanks.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !isBlank(line[end])) ++end;
    if (end > i) fields.push_back(line.substr(i, end - i));
    i = end;
  }
  return fields;
}

constexpr std::array<const char*, 5> kNumberNames = {"span position", "chord", "twist", "x offset",
                                                     "z offset"};

std::string onLine(std::size_t line, const std::string& problem) {
  return "line " + std::to_string(line) + ": " + problem;
}

/// One station from its fields; "" or what is wrong with it.
std::string readStation(const std::vector<std::string_view>& fields, WingStation& station) {
  if (fields.size() < 6) {
    return std::to_string(fields.size()) + " field" + (fields.size() == 1 ? "" : "s") +
           " where a station has six: span chord twist x-offset z-offset section";
  }
  std::array<float*, 5> numbers = {&station.span, &station.chord, &station.twistDegrees,
                                   &station.offsetX, &station.offsetZ};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::optional<float> value = parseNumberText(fields[i]);
    if (!value || !std::isfinite(*value)) {
      return std::string("the ") + kNumberNames[i] + " '" + visibleName(fields[i]) +
             "' is not a number";
    }
    *numbers[i] = *value;
  }
  if (!(station.chord > 0.0f)) {
    return "the chord " + compactNumber(station.chord) + " is not above 0";
  }
  station.section = std::string(fields[5]);
  for (std::size_t i = 6; i < fields.size(); ++i) station.section += " " + std::string(fields[i]);
  return "";
}

WingTable refused(std::string message) {
  return {std::move(message), {}};
}

}  // namespace

WingTable parseWingTable(std::string_view text) {
  WingTable table;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    const std::vector<std::string_view> fields = fieldsOf(text.substr(start, end - start));
    start = end + 1;
    if (fields.empty()) continue;
    WingStation station;
    station.line = lineNumber;
    if (std::string problem = readStation(fields, station); !problem.empty()) {
      return refused(onLine(lineNumber, problem));
    }
    if (!table.stations.empty() && !(station.span > table.stations.back().span)) {
      const WingStation& before = table.stations.back();
      return refused(onLine(lineNumber, "the span position " + compactNumber(station.span) +
                                            " is not beyond the " + compactNumber(before.span) +
                                            " of line " + std::to_string(before.line) +
                                            ": stations go in increasing span order"));
    }
    table.stations.push_back(std::move(station));
  }
  if (table.stations.empty()) return refused("the table holds no station; a wing needs two");
  if (table.stations.size() == 1) {
    return refused("the table holds one station (line " +
                   std::to_string(table.stations.front().line) + "); a wing needs two or more");
  }
  return table;
}

}  // namespace kestrel
