#pragma once
// Coordinates as the newer formats write them: seven decimals, as the Selig file rounds them,
// with as many digits before the point as the value needs, so a section scaled to any chord
// keeps its columns readable and its values whole.

#include <cstddef>
#include <string>

#include "core/number_format.h"
#include "writers/finished_section.h"

namespace kestrel {

/// appendDecimal's field: room before the point for any coordinate of a section in any unit.
inline constexpr NumberField kDecimalField{12, 7, true};

/// Appends the value with seven decimals ("-0.0012600", "150.0000000"), right-justified in
/// `width` characters when it is shorter. The field is written at its widest first, so a text
/// reserved for its final size needs kDecimalRoom characters more.
void appendDecimal(std::string& out, float value, std::size_t width = 0);
constexpr std::size_t kDecimalRoom = 24;

/// Whether every coordinate of the section fits appendDecimal's field: "" or the first that
/// does not, named.
std::string decimalFieldProblem(const FinishedSection& section, const FormatOptions& options);

/// For a writer whose numbers take as many digits as they need: "" unless the floats
/// themselves, far from the origin, have too few steps left across the section.
std::string shortestFieldProblem(const FinishedSection& section, const FormatOptions& options);

/// Appends the shortest text that reads back as the same float, as JSON writes numbers
/// ("0.02", "2.5e-12", "1.0").
void appendShortest(std::string& out, float value);
/// The same for a double: the shortest text that reads back as the same double.
void appendShortest(std::string& out, double value);

/// shapeProblem of the section's points in the precision they were computed in, written with
/// the field (whose decimals are those printedDecimals gives).
std::string preciseShapeProblem(const FinishedSection& section, NumberField field);

/// The decimals a section's coordinates are written with, at most `most`: as many as its
/// points are known to, from the resolution of its unit section times its chord and the
/// double's own steps at its largest coordinate. `most` for a section in single precision
/// that was not placed (its points are the floats themselves).
int printedDecimals(const FinishedSection& section, int most = 7);

/// How the decimal formats write a section's coordinates: a float's seven decimals
/// (appendDecimal), or a double's with the decimals its points are known to (appendFixed).
struct CoordinateText {
  bool precise = false;
  int decimals = 7;
  void append(std::string& out, double value, std::size_t width = 0) const;
};
CoordinateText coordinateTextOf(const FinishedSection& section);

/// Appends the double rounded to `decimals` decimals, right-justified in `width` characters
/// when it is shorter, with no minus sign on a value that rounds to zero: appendDecimal of a
/// double, halves away from zero as there.
void appendFixed(std::string& out, double value, int decimals, std::size_t width = 0);

}  // namespace kestrel
