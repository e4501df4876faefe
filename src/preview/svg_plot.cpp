#include "preview/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
  return buffer;
}

/// A length in chord units for the drawing itself (line widths, dashes).
std::string lengthInChords(double pixels) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", pixels / kDrawingChord);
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

/// A scale value as its label: "0", "0.05", "-0.1".
std::string scaleLabel(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", std::fabs(value) < 1e-12 ? 0.0 : value);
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
              "\" stroke=\"none\">" + scaleLabel(k * step) + "</text>\n";
  }
  svg +=
      "<g font-family=\"sans-serif\" font-size=\"9\" fill=\"#888888\" "
      "text-anchor=\"end\">\n" +
      labels + "</g>\n</g>\n";
  return svg;
}

}  // namespace

std::string svgPlot(const FinishedSection& section, SvgOptions options) {
  const Surfaces& s = section.surfaces;
  float lowest = 0.0f, highest = 0.0f, foremost = 0.0f, aftmost = 1.0f;
  for (const auto* ys : {&s.upperY, &s.lowerY}) {
    for (float y : *ys) lowest = std::min(lowest, y), highest = std::max(highest, y);
  }
  for (const auto* xs : {&s.upperX, &s.lowerX}) {
    for (float x : *xs) foremost = std::min(foremost, x), aftmost = std::max(aftmost, x);
  }
  // The chord's leading edge at x = 0 stands kSide right of the foremost point.
  const double left = kSide - foremost * kDrawingChord;
  const double width = left + aftmost * kDrawingChord + kSide;
  const double chordY = kTop + highest * kDrawingChord;
  const double scaleY = kTop + (highest - lowest) * kDrawingChord + kScaleGap;
  const double height = scaleY + kBelow - kScaleGap;

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + px(width) +
         "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(width) + " " + px(height) + "\">\n";
  const std::string name = escaped(section.name);
  svg += "<title>" + name + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg += "<text x=\"" + px(kSide) + "\" y=\"" + px(kTop / 2) +
         "\" font-family=\"sans-serif\" font-size=\"20\" fill=\"black\">" + name + "</text>\n";

  // The x/c scale: a light line under the section with a tick and a label at each quarter.
  svg += "<g stroke=\"#bbbbbb\" stroke-width=\"1\">\n";
  svg += "<line x1=\"" + px(left) + "\" y1=\"" + px(scaleY) + "\" x2=\"" + px(left + kDrawingChord) +
         "\" y2=\"" + px(scaleY) + "\"/>\n";
  const char* const labels[] = {"0", "0.25", "0.5", "0.75", "1"};
  for (int i = 0; i < 5; ++i) {
    const std::string x = px(left + kDrawingChord * i / 4.0);
    svg += "<line x1=\"" + x + "\" y1=\"" + px(scaleY - 5) + "\" x2=\"" + x + "\" y2=\"" +
           px(scaleY + 5) + "\"/>\n";
  }
  svg +=
      "</g>\n<g id=\"x-scale\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#888888\" "
      "text-anchor=\"middle\">\n";
  for (int i = 0; i < 5; ++i) {
    svg += "<text x=\"" + px(left + kDrawingChord * i / 4.0) + "\" y=\"" + px(scaleY + 20) + "\">" +
           labels[i] + "</text>\n";
  }
  svg += "<text x=\"" + px(left + kDrawingChord / 2) + "\" y=\"" + px(scaleY + 38) + "\">x/c</text>\n";
  svg += "</g>\n";
  svg += yScale(lowest, highest, left, [chordY](double y) { return chordY - y * kDrawingChord; });

  // Section and chord in chord units, y upwards: one uniform scale keeps the true proportions.
  svg += "<g transform=\"matrix(" + px(kDrawingChord) + " 0 0 " + px(-kDrawingChord) + " " + px(left) + " " +
         px(chordY) + ")\" fill=\"none\">\n";
  svg +=
      "<line id=\"chord\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" stroke=\"#999999\" "
      "stroke-width=\"" +
      lengthInChords(1.0) + "\" stroke-dasharray=\"" + lengthInChords(8.0) + " " +
      lengthInChords(4.0) + "\"/>\n";
  svg += "<polygon id=\"outline\" stroke=\"#1f3f8f\" stroke-width=\"" + lengthInChords(1.5) +
         "\" stroke-linejoin=\"round\" points=\"";
  std::string points;
  const auto add = [&](float x, float y) {
    if (!points.empty()) points += ' ';
    points += chordUnits(x) + "," + chordUnits(y);
  };
  forEachOutlinePoint(s, add);
  svg += points + "\"/>\n";
  if (options.meanLine) {
    const MeanLine mean = meanLineOf(s);
    std::string line;
    for (std::size_t i = 0; i < mean.x.size(); ++i) {
      line += (i == 0 ? "" : " ") + chordUnits(mean.x[i]) + "," + chordUnits(mean.y[i]);
    }
    svg += "<polyline id=\"mean-line\" stroke=\"#c0504d\" stroke-width=\"" +
           lengthInChords(1.0) + "\" stroke-dasharray=\"" + lengthInChords(6.0) + " " +
           lengthInChords(3.0) + "\" points=\"" + line + "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

std::string chordUnits(float value) {
  const std::string field = formatField(value, NumberField{2, 7, true});
  return field.substr(field.find_first_not_of(' '));
}

}  // namespace kestrel
