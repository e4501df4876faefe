/*
 * Formats the header lines of the NACA families and writes the LED file itself. The header
 * functions only turn designation digits into text; writeLed takes the finished line from the
 * section's ledHeader, then adds the counts and the two surfaces as separate blocks.
 */
#include "writers/led_writer.h"

#include "core/number_format.h"
#include "writers/field_check.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

/// The counts line: the upper and the lower point count.
constexpr const char* kLedCountPattern = "     ###.      ###.";

}  // namespace

// The values fill the # fields from left to right, so the list must keep the order of the letters
// in the pattern; this holds for each header function below.
std::string fourDigitLedHeader(const DesignationDigits& d) {
  return formatPattern(" NACA 4-DIGIT AIRFOIL M = #.#, P = #.#, T/C = ##.#",
                       {d.digitM, d.digitP, d.digitsTC});
}

std::string fiveDigitLedHeader(const DesignationDigits& d) {
  return formatPattern(" NACA 5-DIGIT AIRFOIL L = #.#, P = #.#, Q = #.#, T/C = ##.#",
                       {d.digitL, d.digitP, d.digitQ, d.digitsTC});
}

std::string modifiedFourDigitLedHeader(const DesignationDigits& d) {
  return formatPattern(
      " NACA MODIFIED 4-DIGIT AIRFOIL M = #.#, P = #.#, T/C = ##.# IP = #.#, T = #.#",
      {d.digitM, d.digitP, d.digitsTC, d.digitIP, d.digitT});
}

std::string modifiedFiveDigitLedHeader(const DesignationDigits& d) {
  return formatPattern(
      " NACA MODIFIED 5-DIGIT AIRFOIL L = #.#, P = #.#, Q = #.#, T/C = ##.# IP = #.#, T = #.#",
      {d.digitL, d.digitP, d.digitQ, d.digitsTC, d.digitIP, d.digitT});
}

std::string series16LedHeader(const DesignationDigits& d) {
  return formatPattern(" NACA 16 SERIES AIRFOIL M = #.#, T/C = ##.#", {d.digitM, d.digitsTC});
}

// P stands before M here, the reverse of the 4-digit header. Swapped values would still format,
// but under the wrong letters.
std::string series6LedHeader(const DesignationDigits& d) {
  return formatPattern(" NACA 6 SERIES AIRFOIL P = #.#, M = #.#, T/C = ##.#",
                       {d.digitP, d.digitM, d.digitsTC});
}

std::string series6ALedHeader(const DesignationDigits& d) {
  return formatPattern(" NACA 6A SERIES AIRFOIL P = #.#, M = #.#, T/C = ##.#",
                       {d.digitP, d.digitM, d.digitsTC});
}

// One check of the count covers both fields of the counts line, since they have the same
// three-digit shape and receive the same number.
std::string ledFieldProblem(const FinishedSection& section, const FormatOptions&) {
  return firstProblem(
      {fieldProblem("the point count", static_cast<float>(section.pointCount()),
                    patternFields(kLedCountPattern).at(0)),
       coordinateLineProblem(section.surfaces)});
}

std::string writeLed(const FinishedSection& section, const FormatOptions&) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  std::string text;
  // The header, the counts line, two blank lines and a 22-byte line a point.
  text.reserve(section.ledHeader.size() + 64 + 2 * n * 22);
  // Without a family header the line is left out altogether, not written blank, and the file
  // starts with the counts.
  if (!section.ledHeader.empty()) addLine(text, section.ledHeader);
  const float count = static_cast<float>(n);
  addLine(text, formatPattern(kLedCountPattern, {count, count}));
  addLine(text, "");
  // Both blocks start at index 0, so the leading-edge point appears in each, unlike the ISES
  // contour, which writes it once.
  visitPoints(section, [&](const auto& p) {
    PatternLines upper(text, coordinateLine());
    for (std::size_t i = 0; i < n; ++i) upper.add({p.upperX[i], p.upperY[i]});
    // Both blocks and the blank line between them go into the same text, so the upper block is
    // finished before anything else is appended.
    upper.finish();
    addLine(text, "");
    PatternLines lower(text, coordinateLine());
    for (std::size_t i = 0; i < n; ++i) lower.add({p.lowerX[i], p.lowerY[i]});
    lower.finish();
  });
  return text;
}

}  // namespace kestrel
