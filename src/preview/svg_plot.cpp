#include "preview/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/number_format.h"
#include "surfaces/section_properties.h"
#include "writers/outline.h"

namespace kestrel {
namespace {

// Page layout in pixels: the chord spans kDrawingChord, with margins round the section and
// room for the name above it and the scale below it.
constexpr double kSide = 40.0;
constexpr double kTop = 60.0;
constexpr double kBelow = 70.0;
constexpr double kScaleGap = 25.0;

/// A page coordinate with two decimals.
std::string px(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  // A coordinate that rounds to zero is written 0.00, never -0.00.
  return std::string_view(buffer) == "-0.00" ? "0.00" : buffer;
}

/// A length in the outline's units for the drawing itself (line widths, dashes), at `unit`
/// pixels a unit.
std::string lengthInUnits(double pixels, double unit) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", pixels / unit);
  return buffer;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

/// The step of the y/c scale: 1, 2 or 5 times a power of ten, so that about four steps span
/// the section's height.
double yScaleStep(double height) {
  const double rough = height > 0.0 ? height / 4.0 : 0.01;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

/// A scale value as its label: "0", "0.05", "-0.1"; `scale` is the step the labels go in.
std::string scaleLabel(double value, double scale) {
  char buffer[32];
  // Enough digits to tell the steps apart at a large offset (10000000.25), none for round-off.
  std::snprintf(buffer, sizeof buffer, "%.9g", std::fabs(value) < 1e-12 * scale ? 0.0 : value);
  return buffer;
}

/// The y/c scale in the left margin: a light line from the lowest to the highest point with a
/// tick and a label at each step; `pageY` takes y/c to the page.
template <typename PageY>
std::string yScale(double lowest, double highest, double left, PageY pageY) {
  const double step = yScaleStep(highest - lowest);
  const double x = left - 6.0;
  std::string svg = "<g id=\"y-scale\" stroke=\"#bbbbbb\" stroke-width=\"1\">\n";
  svg += "<line x1=\"" + px(x) + "\" y1=\"" + px(pageY(highest)) + "\" x2=\"" + px(x) +
         "\" y2=\"" + px(pageY(lowest)) + "\"/>\n";
  std::string labels;
  for (double k = std::ceil(lowest / step - 1e-9); k * step <= highest + 1e-9 * step; k += 1.0) {
    const std::string y = px(pageY(k * step));
    svg += "<line x1=\"" + px(x - 3) + "\" y1=\"" + y + "\" x2=\"" + px(x + 3) + "\" y2=\"" + y +
           "\"/>\n";
    labels += "<text x=\"" + px(x - 5) + "\" y=\"" + px(pageY(k * step) + 3) +
              "\" stroke=\"none\">" + scaleLabel(k * step, step) + "</text>\n";
  }
  svg +=
      "<g font-family=\"sans-serif\" font-size=\"9\" fill=\"#888888\" "
      "text-anchor=\"end\">\n" +
      labels + "</g>\n</g>\n";
  return svg;
}

/// The x scale's ticks: from a multiple of a round step (1, 2, 2.5 or 5 times a power of ten,
/// so that a unit chord is marked at its quarters) at or before `foremost` to the first one at
/// or after `aftmost`.
std::vector<double> xTicks(double foremost, double aftmost) {
  // A little less than a quarter, so that a nose a hair before x = 0 keeps the quarters.
  const double rough = std::max((aftmost - foremost) / 4.0 * (1.0 - 1e-3), 1e-30);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = 10.0 * power;
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (factor * power >= rough) {
      step = factor * power;
      break;
    }
  }
  std::vector<double> ticks;
  for (double k = std::floor(foremost / step + 1e-3);; k += 1.0) {
    ticks.push_back(k * step);
    if (k * step >= aftmost - 1e-3 * step || ticks.size() > 8) break;
  }
  return ticks;
}

/// The part of the section's plane the drawing shows and how it is drawn there.
struct DrawingBox {
  double foremost, aftmost, lowest, highest;
  /// The point the outline's coordinates are written from: (0, 0) for a section on the unit
  /// chord, else the box's lower left corner, so that a section far from the origin keeps
  /// every digit a renderer's single-precision arithmetic can draw.
  double originX = 0.0, originY = 0.0;
  /// Pixels for one unit of the section's coordinates.
  double scale = kDrawingChord;
};

DrawingBox drawingBox(const Surfaces& s) {
  double foremost = HUGE_VAL, aftmost = -HUGE_VAL, lowest = HUGE_VAL, highest = -HUGE_VAL;
  for (const auto* xs : {&s.upperX, &s.lowerX}) {
    for (const float x : *xs) foremost = std::min(foremost, double{x}), aftmost = std::max(aftmost, double{x});
  }
  for (const auto* ys : {&s.upperY, &s.lowerY}) {
    for (const float y : *ys) lowest = std::min(lowest, double{y}), highest = std::max(highest, double{y});
  }
  if (!(foremost <= aftmost)) foremost = 0.0, aftmost = 1.0;
  if (!(lowest <= highest)) lowest = highest = 0.0;
  DrawingBox box{foremost, aftmost, lowest, highest};
  // A section on the unit chord is drawn with the whole chord, the origin at its nose.
  const bool onUnitChord = foremost <= 1.0 && aftmost >= 0.0 && lowest <= 0.0 && highest >= 0.0 &&
                           aftmost - foremost >= 0.5 && aftmost - foremost <= 2.0 &&
                           highest - lowest <= 2.0;
  if (onUnitChord) {
    box.foremost = std::min(foremost, 0.0), box.aftmost = std::max(aftmost, 1.0);
  } else {
    box.originX = foremost, box.originY = lowest;
  }
  // From half a chord to two chords across at 800 pixels a unit; a larger or smaller section
  // is scaled to the nearer of those widths, so that every section fills a page.
  const double extent = std::max(box.aftmost - box.foremost, box.highest - box.lowest);
  if (extent > 2.0) box.scale = kDrawingChord * 2.0 / extent;
  if (extent < 0.5) box.scale = kDrawingChord * 0.5 / std::max(extent, 1e-30);
  return box;
}

}  // namespace

std::string svgPlot(const FinishedSection& section, SvgOptions options) {
  const Surfaces& s = section.surfaces;
  const DrawingBox box = drawingBox(s);
  const double unit = box.scale;
  // The section's x = originX stands kSide right of the foremost point.
  const double left = kSide - (box.foremost - box.originX) * unit;
  const double width = kSide + (box.aftmost - box.foremost) * unit + kSide;
  const double chordY = kTop + (box.highest - box.originY) * unit;
  const double scaleY = kTop + (box.highest - box.lowest) * unit + kScaleGap;
  const double height = scaleY + kBelow - kScaleGap;
  const auto pageX = [&](double x) { return left + (x - box.originX) * unit; };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px(width) +
         "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(width) + " " + px(height) + "\">\n";
  const std::string name = escaped(section.name);
  svg += "<title>" + name + "</title>\n";
  if (box.originX != 0.0 || box.originY != 0.0) {
    svg += "<desc>The outline's points are written from the point (" +
           chordUnits(static_cast<float>(box.originX)) + ", " +
           chordUnits(static_cast<float>(box.originY)) + ").</desc>\n";
  }
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + px(kSide) + "\" y=\"" + px(kTop / 2) +
         "\" font-family=\"sans-serif\" font-size=\"20\" fill=\"black\">" + name + "</text>\n";

  // The x scale: a light line under the section with a tick and a label at each step.
  const std::vector<double> ticks = xTicks(box.foremost, box.aftmost);
  const double tickStep = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
  svg += "<g stroke=\"#bbbbbb\" stroke-width=\"1\">\n";
  svg += "<line x1=\"" + px(pageX(ticks.front())) + "\" y1=\"" + px(scaleY) + "\" x2=\"" +
         px(pageX(ticks.back())) + "\" y2=\"" + px(scaleY) + "\"/>\n";
  for (const double tick : ticks) {
    const std::string x = px(pageX(tick));
    svg += "<line x1=\"" + x + "\" y1=\"" + px(scaleY - 5) + "\" x2=\"" + x + "\" y2=\"" +
           px(scaleY + 5) + "\"/>\n";
  }
  svg +=
      "</g>\n<g id=\"x-scale\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#888888\" "
      "text-anchor=\"middle\">\n";
  for (const double tick : ticks) {
    svg += "<text x=\"" + px(pageX(tick)) + "\" y=\"" + px(scaleY + 20) + "\">" +
           scaleLabel(tick, tickStep) + "</text>\n";
  }
  svg += "<text x=\"" + px((pageX(ticks.front()) + pageX(ticks.back())) / 2) + "\" y=\"" +
         px(scaleY + 38) + "\">x/c</text>\n";
  svg += "</g>\n";
  svg += yScale(box.lowest, box.highest, left, [&](double y) { return chordY - (y - box.originY) * unit; });

  // Section and chord in the section's units from the origin, y upwards: one uniform scale
  // keeps the true proportions.
  // Seven decimals hold a section of half a chord or more; a smaller one is written with
  // eight significant digits, so that its points do not all read 0.
  const bool small = box.aftmost - box.foremost < 0.5 && box.highest - box.lowest < 0.5;
  const auto relative = [&](float value, double origin) {
    const double shown = double{value} - origin;
    if (!small) return chordUnits(static_cast<float>(shown));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.8g", shown == 0.0 ? 0.0 : shown);
    return std::string(buffer);
  };
  svg += "<g transform=\"matrix(" + px(unit) + " 0 0 " + px(-unit) + " " + px(left) + " " +
         px(chordY) + ")\" fill=\"none\">\n";
  const auto length = [unit](double pixels) { return lengthInUnits(pixels, unit); };
  // The unit chord from the origin of the section's coordinates.
  const bool fromOrigin = box.originX == 0.0 && box.originY == 0.0;
  const std::string chordStart = fromOrigin ? "0" : relative(0.0f, box.originX);
  const std::string chordEnd = fromOrigin ? "1" : relative(1.0f, box.originX);
  const std::string chordHeight = fromOrigin ? "0" : relative(0.0f, box.originY);
  svg += "<line id=\"chord\" x1=\"" + chordStart + "\" y1=\"" + chordHeight + "\" x2=\"" +
         chordEnd + "\" y2=\"" + chordHeight + "\" stroke=\"#999999\" stroke-width=\"" + length(1.0) +
         "\" stroke-dasharray=\"" + length(8.0) + " " + length(4.0) + "\"/>\n";
  svg += "<polygon id=\"outline\" stroke=\"#1f3f8f\" stroke-width=\"" + length(1.5) +
         "\" stroke-linejoin=\"round\" points=\"";
  std::string points;
  const auto add = [&](float x, float y) {
    if (!points.empty()) points += ' ';
    points += relative(x, box.originX) + "," + relative(y, box.originY);
  };
  forEachOutlinePoint(s, add);
  svg += points + "\"/>\n";
  if (options.meanLine) {
    const MeanLine mean = meanLineOf(s);
    std::string line;
    for (std::size_t i = 0; i < mean.x.size(); ++i) {
      line += (i == 0 ? "" : " ") + relative(mean.x[i], box.originX) + "," +
              relative(mean.y[i], box.originY);
    }
    svg += "<polyline id=\"mean-line\" stroke=\"#c0504d\" stroke-width=\"" + length(1.0) +
           "\" stroke-dasharray=\"" + length(6.0) + " " + length(3.0) + "\" points=\"" + line +
           "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

std::string chordUnits(float value) {
  constexpr NumberField kField{2, 7, true};
  if (!fitsField(value, kField)) {
    // Beyond the field's two places: the value in full, with the same seven decimals.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(value));
    return buffer;
  }
  const std::string field = formatField(withoutNegativeZero(value, kField), kField);
  return field.substr(field.find_first_not_of(' '));
}

}  // namespace kestrel
