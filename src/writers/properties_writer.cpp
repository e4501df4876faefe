#include "writers/properties_writer.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <nlohmann/json.hpp>

#include "writers/decimal_text.h"

namespace kestrel {
namespace {

/// A JSON document whose numbers are of the section's precision, so each is written as the
/// shortest decimal that reads back as it (a float's 0.12, not 0.11999999731779099); members
/// keep their order.
template <typename Number>
using JsonOf = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                    std::int64_t, std::uint64_t, Number>;

/// A number of the document: a double as it is; a float (an option's or a digit's value) in a
/// document of doubles as the double of its own shortest text, the value as it was written.
template <typename Json>
Json number(double value) {
  return static_cast<typename Json::number_float_t>(value);
}
template <typename Json>
Json number(float value) {
  if constexpr (std::is_same_v<typename Json::number_float_t, float>) {
    return value;
  } else {
    std::string text;
    appendShortest(text, value);
    return std::strtod(text.c_str(), nullptr);
  }
}

template <typename Json>
Json settingsObject(const std::vector<Setting>& settings) {
  Json object = Json::object();
  for (const Setting& setting : settings) {
    std::visit(
        [&object, &setting](const auto& value) {
          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
            object[setting.first] = number<Json>(value);
          } else {
            object[setting.first] = value;
          }
        },
        setting.second);
  }
  return object;
}

/// A member holding a surface's points, one [x, y] a line: written straight into the text, as
/// a library's document of a million small arrays would take many times the file's memory.
template <typename Real>
void appendSurfaceMember(std::string& text, const char* name, const std::vector<Real>& x,
                         const std::vector<Real>& y) {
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

template <typename Json>
Json propertiesObject(const SectionProperties& p) {
  return Json{{"thickness_ratio", number<Json>(p.thicknessRatio)},
              {"thickness_position", number<Json>(p.thicknessPosition)},
              {"max_camber", number<Json>(p.maxCamber)},
              {"camber_position", number<Json>(p.camberPosition)},
              {"leading_edge_radius", number<Json>(p.leadingEdgeRadius)},
              {"trailing_edge_thickness", number<Json>(p.trailingEdgeThickness)},
              {"trailing_edge_angle_degrees", number<Json>(p.trailingEdgeAngle)},
              {"area", number<Json>(p.area)},
              {"chord", number<Json>(p.chord)},
              {"upper_points", p.upperPoints},
              {"lower_points", p.lowerPoints}};
}

template <typename Json>
Json numbers(const std::vector<double>& values) {
  Json list = Json::array();
  for (double value : values) list.push_back(number<Json>(value));
  return list;
}

template <typename Json>
Json cstObject(const CstFit& fit) {
  return Json{{"order", fit.order},
              {"upper", numbers<Json>(fit.upper)},
              {"lower", numbers<Json>(fit.lower)},
              {"leading_edge", number<Json>(fit.leadingEdge)},
              {"trailing_edge", Json{{"upper", number<Json>(fit.upperTrailingEdge)},
                                     {"lower", number<Json>(fit.lowerTrailingEdge)}}},
              {"largest_distance", number<Json>(fit.largestDistance)}};
}

template <typename Json>
Json nacaObject(const NacaFit& fit, const char* camberName) {
  return Json{{camberName, number<Json>(fit.camber)},
              {"p", number<Json>(fit.position)},
              {"t", number<Json>(fit.thickness)},
              {"trailing_edge", fit.closedTrailingEdge ? "closed" : "open"},
              {"thickness_laid_off", fit.thicknessVertical ? "vertically" : "normal to the mean line"},
              {"largest_distance", number<Json>(fit.largestDistance)},
              {"designation", fit.designation},
              {"designation_distance", number<Json>(fit.designationDistance)}};
}

template <typename Json>
Json fitObject(const FinishedSection& section) {
  Json fit = Json::object();
  if (section.cst) fit["cst"] = cstObject<Json>(*section.cst);
  if (section.naca) {
    fit["naca"] = Json{{"nearest", section.naca->nearest().designation},
                       {"four_digit", nacaObject<Json>(section.naca->fourDigit, "m")},
                       {"five_digit", nacaObject<Json>(section.naca->fiveDigit, "cl")}};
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

namespace {

/// The document with numbers of type Number and the points of `s`, of the same type.
template <typename Number>
std::string propertiesJson(const FinishedSection& section, const FormatOptions& options,
                           const BasicSurfaces<Number>& s) {
  using Json = JsonOf<Number>;
  Json document;
  document["designation"] = section.name;
  document["family"] = section.family;
  Json digits = Json::array();
  for (float digit : section.digits) digits.push_back(number<Json>(digit));
  document["digits"] = digits;
  document["settings"] = settingsObject<Json>(options.settings);
  document["units"] = options.units.empty() ? Json(nullptr) : Json(options.units);
  document["properties"] = propertiesObject<Json>(measureSection(s));
  if (section.cst || section.naca) document["fit"] = fitObject<Json>(section);
  std::string text = document.dump(2);
  if (options.withPoints) {
    // The points follow as the last members: the closing brace comes off and goes back on.
    text.pop_back();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // A line is at most "    [-0.00123456789, -0.00123456789],": 38 characters (a double's
    // take up to 54).
    text.reserve(text.size() + 2 * s.size() * (sizeof(Number) == 4 ? 38 : 54) + 16);
    appendSurfaceMember(text, "upper", s.upperX, s.upperY);
    appendSurfaceMember(text, "lower", s.lowerX, s.lowerY);
    text += "\n}";
  }
  text += '\n';
  return text;
}

}  // namespace

std::string writePropertiesJson(const FinishedSection& section, const FormatOptions& options) {
  // A section computed in double writes doubles; the chord frame's floats write floats.
  return section.precise ? propertiesJson(section, options, *section.precise)
                         : propertiesJson(section, options, section.surfaces);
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
