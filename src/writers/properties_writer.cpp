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

Json numbers(const std::vector<double>& values) {
  Json list = Json::array();
  for (double value : values) list.push_back(static_cast<float>(value));
  return list;
}

Json cstObject(const CstFit& fit) {
  return Json{{"order", fit.order},
              {"upper", numbers(fit.upper)},
              {"lower", numbers(fit.lower)},
              {"leading_edge", static_cast<float>(fit.leadingEdge)},
              {"trailing_edge", Json{{"upper", static_cast<float>(fit.upperTrailingEdge)},
                                     {"lower", static_cast<float>(fit.lowerTrailingEdge)}}},
              {"largest_distance", static_cast<float>(fit.largestDistance)}};
}

Json nacaObject(const NacaFit& fit, const char* camberName) {
  return Json{{camberName, static_cast<float>(fit.camber)},
              {"p", static_cast<float>(fit.position)},
              {"t", static_cast<float>(fit.thickness)},
              {"trailing_edge", fit.closedTrailingEdge ? "closed" : "open"},
              {"thickness_laid_off", fit.thicknessVertical ? "vertically" : "normal to the mean line"},
              {"largest_distance", static_cast<float>(fit.largestDistance)},
              {"designation", fit.designation},
              {"designation_distance", static_cast<float>(fit.designationDistance)}};
}

Json fitObject(const FinishedSection& section) {
  Json fit = Json::object();
  if (section.cst) fit["cst"] = cstObject(*section.cst);
  if (section.naca) {
    fit["naca"] = Json{{"nearest", section.naca->nearest().designation},
                       {"four_digit", nacaObject(section.naca->fourDigit, "m")},
                       {"five_digit", nacaObject(section.naca->fiveDigit, "cl")}};
  }
  return fit;
}

}  // namespace

std::vector<std::string> fitLines(const FinishedSection& section) {
  std::vector<std::string> lines;
  char line[512];
  if (section.cst) {
    std::snprintf(line, sizeof line, "CST order %d fits within %.3g chord", section.cst->order,
                  section.cst->largestDistance);
    lines.push_back(line);
  }
  if (section.naca) {
    const NacaFit& four = section.naca->fourDigit;
    const NacaFit& five = section.naca->fiveDigit;
    std::snprintf(line, sizeof line,
                  "nearest NACA %s; 4-digit %s at %.3g chord (m %.5f, p %.4f, t %.5f at %.3g), "
                  "5-digit %s at %.3g chord (cl %.4f, p %.4f, t %.5f at %.3g)",
                  section.naca->nearest().designation.c_str(), four.designation.c_str(),
                  four.designationDistance, four.camber, four.position, four.thickness,
                  four.largestDistance, five.designation.c_str(), five.designationDistance,
                  five.camber, five.position, five.thickness, five.largestDistance);
    lines.push_back(line);
  }
  return lines;
}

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
  if (section.cst || section.naca) document["fit"] = fitObject(section);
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
