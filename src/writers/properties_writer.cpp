#include "writers/properties_writer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "writers/decimal_text.h"

namespace kestrel {
namespace {

/// A JSON document whose numbers are floats, as the program's are, so each is written as the
/// shortest decimal that reads back as it (0.12, not 0.11999999731779099); members keep their
/// order.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

Json number(float value) { return value; }

Json settingsObject(const std::vector<Setting>& settings) {
  Json object = Json::object();
  for (const Setting& setting : settings) {
    std::visit([&object, &setting](const auto& value) { object[setting.first] = value; },
               setting.second);
  }
  return object;
}

/// A member holding a surface's points, one [x, y] a line: written straight into the text, as
/// a library's document of a million small arrays would take many times the file's memory.
void appendSurfaceMember(std::string& text, const char* name, const std::vector<float>& x,
                         const std::vector<float>& y) {
  text += ",\n  \"";
  text += name;
  text += "\": [";
  for (std::size_t i = 0; i < x.size(); ++i) {
    text += i == 0 ? "\n    [" : ",\n    [";
    appendShortest(text, x[i]);
    text += ", ";
    appendShortest(text, y[i]);
    text += ']';
  }
  text += "\n  ]";
}

Json propertiesObject(const SectionProperties& p) {
  return Json{{"thickness_ratio", number(p.thicknessRatio)},
              {"thickness_position", number(p.thicknessPosition)},
              {"max_camber", number(p.maxCamber)},
              {"camber_position", number(p.camberPosition)},
              {"leading_edge_radius", number(p.leadingEdgeRadius)},
              {"trailing_edge_thickness", number(p.trailingEdgeThickness)},
              {"trailing_edge_angle_degrees", number(p.trailingEdgeAngle)},
              {"area", number(p.area)},
              {"chord", number(p.chord)},
              {"upper_points", p.upperPoints},
              {"lower_points", p.lowerPoints}};
}

}  // namespace

std::string writePropertiesJson(const FinishedSection& section, const FormatOptions& options) {
  Json document;
  document["designation"] = section.name;
  document["family"] = section.family;
  Json digits = Json::array();
  for (float digit : section.digits) digits.push_back(number(digit));
  document["digits"] = digits;
  document["settings"] = settingsObject(options.settings);
  document["units"] = options.units.empty() ? Json(nullptr) : Json(options.units);
  document["properties"] = propertiesObject(measureSection(section.surfaces));
  std::string text = document.dump(2);
  if (options.withPoints) {
    // The points follow as the last members: the closing brace comes off and goes back on.
    const Surfaces& s = section.surfaces;
    text.pop_back();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // A line is at most "    [-0.00123456789, -0.00123456789],": 38 characters.
    text.reserve(text.size() + 2 * s.size() * 38 + 16);
    appendSurfaceMember(text, "upper", s.upperX, s.upperY);
    appendSurfaceMember(text, "lower", s.lowerX, s.lowerY);
    text += "\n}";
  }
  text += '\n';
  return text;
}

std::string propertiesLine(const SectionProperties& p) {
  char line[512];
  std::snprintf(line, sizeof line,
                "thickness %.2f %% at x/c %.3f, camber %.2f %% at x/c %.3f, leading-edge radius "
                "%.4g, trailing edge %.3g thick at %.2f degrees, area %.4g, %zu upper and %zu "
                "lower points",
                100.0 * p.thicknessRatio, double{p.thicknessPosition}, 100.0 * p.maxCamber,
                double{p.camberPosition}, double{p.leadingEdgeRadius},
                double{p.trailingEdgeThickness}, double{p.trailingEdgeAngle}, double{p.area},
                p.upperPoints, p.lowerPoints);
  return line;
}

}  // namespace kestrel
