#include "cad/wing_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/number_text.h"
#include "core/visible_text.h"

namespace kestrel {
namespace {

/// The five numbers of a station, as messages name them and as a JSON station names them.
struct NumberField {
  const char* name;
  const char* key;
  float WingStation::*value;
  bool required;
};
constexpr std::array<NumberField, 5> kNumberFields = {{
    {"span position", "span", &WingStation::span, true},
    {"chord", "chord", &WingStation::chord, true},
    {"twist", "twist", &WingStation::twistDegrees, false},
    {"x offset", "x", &WingStation::offsetX, false},
    {"z offset", "z", &WingStation::offsetZ, false},
}};
constexpr const char* kSectionKey = "section";

std::string notANumber(const NumberField& field, const std::string& shown) {
  return std::string("the ") + field.name + " " + shown + " is not a number";
}

WingTable refused(std::string message) {
  return {std::move(message), {}};
}

std::string atStation(const WingStation& station, const std::string& problem) {
  return stationPlace(station) + ": " + problem;
}

/// The station read added to those before it, checked alone and against the one before:
/// "" or what is wrong with it, at the station. The checks are the same in either form.
std::string addStation(std::vector<WingStation>& stations, WingStation station) {
  if (!(station.chord > 0.0f)) {
    return atStation(station, "the chord " + compactNumber(station.chord) + " is not above 0");
  }
  if (!stations.empty() && !(station.span > stations.back().span)) {
    const WingStation& before = stations.back();
    return atStation(station, "the span position " + compactNumber(station.span) +
                                  " is not beyond the " + compactNumber(before.span) + " of " +
                                  stationPlace(before) + ": stations go in increasing span order");
  }
  stations.push_back(std::move(station));
  return "";
}

/// The table of the stations read: two or more.
WingTable finishedTable(std::vector<WingStation> stations) {
  if (stations.empty()) return refused("the table holds no station; a wing needs two");
  if (stations.size() == 1) {
    const WingStation& only = stations.front();
    return refused("the table holds one station" +
                   (only.line != 0 ? " (" + stationPlace(only) + ")" : std::string()) +
                   "; a wing needs two or more");
  }
  return {"", std::move(stations)};
}

// The text form.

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

/// One station from its fields; "" or what is wrong with it.
std::string readStation(const std::vector<std::string_view>& fields, WingStation& station) {
  if (fields.size() < 6) {
    return std::to_string(fields.size()) + " field" + (fields.size() == 1 ? "" : "s") +
           " where a station has six: span chord twist x-offset z-offset section";
  }
  for (std::size_t i = 0; i < kNumberFields.size(); ++i) {
    const std::optional<float> value = parseNumberText(fields[i]);
    if (!value || !std::isfinite(*value)) {
      return notANumber(kNumberFields[i], "'" + visibleName(fields[i]) + "'");
    }
    station.*kNumberFields[i].value = *value;
  }
  station.section = std::string(fields[5]);
  for (std::size_t i = 6; i < fields.size(); ++i) station.section += " " + std::string(fields[i]);
  return "";
}

// The JSON form.

using Json = nlohmann::json;

/// The longest text of a JSON value a message shows whole.
constexpr std::size_t kLongestShown = 40;

/// A JSON value for a message: a number, text or word as the file has it (a long text cut
/// short), a list or an object as "[...]" or "{...}", which also keeps a message from
/// printing (and the printing from recursing through) a list nested a million deep.
std::string shownJson(const Json& value) {
  if (value.is_array()) return "[...]";
  if (value.is_object()) return "{...}";
  std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (shown.size() > kLongestShown) shown = shown.substr(0, kLongestShown) + "...";
  return visibleName(shown);
}

/// The fields a JSON station may hold, for a message.
std::string stationKeys() {
  std::string keys;
  for (const NumberField& field : kNumberFields) keys += std::string(field.key) + ", ";
  return keys + kSectionKey;
}

bool isStationKey(const std::string& key) {
  return key == kSectionKey ||
         std::any_of(kNumberFields.begin(), kNumberFields.end(),
                     [&](const NumberField& field) { return key == field.key; });
}

std::string readJsonNumber(const Json& object, const NumberField& field, WingStation& station) {
  const auto found = object.find(field.key);
  if (found == object.end()) {
    return field.required ? std::string("the ") + field.name + " (\"" + field.key + "\") is missing"
                          : "";
  }
  const double value = found->is_number() ? found->get<double>() : NAN;
  const float single = static_cast<float>(value);
  if (!std::isfinite(value) || !std::isfinite(single)) {
    return notANumber(field, shownJson(*found));
  }
  station.*field.value = single;
  return "";
}

/// One JSON station; "" or what is wrong with it.
std::string readJsonStation(const Json& object, WingStation& station) {
  if (!object.is_object()) {
    return shownJson(object) + " is not a station, an object of " + stationKeys();
  }
  for (const auto& item : object.items()) {
    if (!isStationKey(item.key())) {
      return shownJson(item.key()) + " is not a field of a station: " + stationKeys();
    }
  }
  for (const NumberField& field : kNumberFields) {
    if (std::string problem = readJsonNumber(object, field, station); !problem.empty()) {
      return problem;
    }
  }
  const auto section = object.find(kSectionKey);
  if (section == object.end()) return "the section (\"section\") is missing";
  if (!section->is_string()) {
    return "the section " + shownJson(*section) + " is not text: write it in quotes, \"2412\"";
  }
  station.section = section->get<std::string>();
  return "";
}

/// The longest message of the parser shown whole: it quotes the last token it read, which may
/// be a whole unended text.
constexpr std::size_t kLongestParseProblem = 200;

/// The parser's own message without its code: where the text stops being JSON and why.
std::string parseProblem(const Json::parse_error& error) {
  std::string message = error.what();
  if (const std::size_t code = message.find("] "); code != std::string::npos) {
    message.erase(0, code + 2);
  }
  if (message.size() > kLongestParseProblem) {
    message = message.substr(0, kLongestParseProblem) + "...";
  }
  return visibleName(message);
}

/// The first key an object of the table gives twice, noted while the text is parsed: the
/// parser keeps the last value of a repeated key, which would silently drop the first.
class FirstRepeatedKey {
 public:
  Json::parser_callback_t watcher() {
    return [this](int depth, Json::parse_event_t event, Json& parsed) {
      note(depth, event, parsed);
      return true;
    };
  }
  bool found() const { return !key_.empty(); }
  /// The refusal, naming the station whose object repeats the key (or the table's own).
  std::string problem() const {
    const std::string twice = key_ + " is given twice";
    return station_ == 0 ? twice : "station " + std::to_string(station_) + ": " + twice;
  }

 private:
  /// The table is depth 0, its list of stations 1, and each station's object 2.
  static constexpr int kStationDepth = 2;

  void note(int depth, Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        if (depth == kStationDepth) ++stationsStarted_;
        keys_.emplace_back();
        break;
      case Json::parse_event_t::key:
        if (!keys_.back().insert(parsed.get<std::string>()).second && !found()) {
          key_ = shownJson(parsed);
          station_ = depth > kStationDepth ? stationsStarted_ : 0;
        }
        break;
      case Json::parse_event_t::object_end:
        keys_.pop_back();
        break;
      default:
        break;
    }
  }

  std::vector<std::set<std::string>> keys_;
  std::size_t stationsStarted_ = 0;
  std::string key_;
  std::size_t station_ = 0;
};

}  // namespace

std::string stationPlace(const WingStation& station) {
  return station.line != 0 ? "line " + std::to_string(station.line)
                           : "station " + std::to_string(station.number);
}

WingTable parseWingTable(std::string_view text) {
  std::vector<WingStation> stations;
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
    station.number = stations.size() + 1;
    if (std::string problem = readStation(fields, station); !problem.empty()) {
      return refused(atStation(station, problem));
    }
    if (std::string problem = addStation(stations, std::move(station)); !problem.empty()) {
      return refused(problem);
    }
  }
  return finishedTable(std::move(stations));
}

WingTable parseWingJson(std::string_view text) {
  Json document;
  FirstRepeatedKey repeated;
  try {
    document = Json::parse(text, repeated.watcher());
  } catch (const Json::parse_error& error) {
    return refused("it is not JSON: " + parseProblem(error));
  }
  if (repeated.found()) return refused(repeated.problem());
  const char* form = "a JSON table is an object whose \"stations\" is a list of stations";
  if (!document.is_object()) return refused(form);
  for (const auto& item : document.items()) {
    if (item.key() != "stations") {
      return refused(shownJson(item.key()) + " is not a field of the table; " + form);
    }
  }
  const auto list = document.find("stations");
  if (list == document.end() || !list->is_array()) return refused(form);
  std::vector<WingStation> stations;
  for (const Json& object : *list) {
    WingStation station;
    station.number = stations.size() + 1;
    if (std::string problem = readJsonStation(object, station); !problem.empty()) {
      return refused(atStation(station, problem));
    }
    if (std::string problem = addStation(stations, std::move(station)); !problem.empty()) {
      return refused(problem);
    }
  }
  return finishedTable(std::move(stations));
}

WingTable parseWingFile(std::string_view name, std::string_view text) {
  const std::string_view extension = ".json";
  const bool named = name.size() >= extension.size() &&
                     name.substr(name.size() - extension.size()) == extension;
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const bool looks = first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
  return named || looks ? parseWingJson(text) : parseWingTable(text);
}

}  // namespace kestrel
