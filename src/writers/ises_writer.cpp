/*
 * Builds an ISES input as one string: title, domain line, then a single contour running through
 * both surfaces. The Mach number enters the file only through the domain width, so
 * isUsableIsesMach has to hold before the width means anything, and isesFieldProblem tells whether
 * the numbers fit their fixed columns.
 */
#include "writers/ises_writer.h"

#include <cmath>

#include "core/number_format.h"
#include "writers/field_check.h"
#include "writers/file_text.h"

namespace kestrel {
namespace {

constexpr NumberField kDomainField{2, 1, true};

}  // namespace

float isesDomainWidth(float mach) {
  // W = 6 / sqrt(1 - M^2)
  const double m = mach;
  // Mach 0.2 gives 6 / sqrt(0.96), about 6.12, written as 6.1. At |M| = 1 the divisor is zero, and
  // beyond it the root is NaN.
  return static_cast<float>(6.0 / std::sqrt(1.0 - m * m));
}

bool isUsableIsesMach(float mach) { return std::fabs(static_cast<double>(mach)) < 1.0; }

std::string isesDomainLine(float upstream, float downstream, float width) {
  return "  0.0  0.0 " + formatField(upstream, kDomainField) + " " +
         formatField(downstream, kDomainField) + " " + formatField(width, kDomainField);
}

std::string isesFieldProblem(const FinishedSection& section, const FormatOptions& options) {
  const IsesDomain& domain = options.ises;
  // A usable Mach number can still overflow the width's two whole digits: 0.999 gives about 134.
  return firstProblem({fieldProblem("the upstream length", domain.upstream, kDomainField),
                       fieldProblem("the downstream length", domain.downstream, kDomainField),
                       fieldProblem("the domain width", isesDomainWidth(domain.mach), kDomainField),
                       lostValueProblem("the upstream length", domain.upstream, kDomainField),
                       lostValueProblem("the downstream length", domain.downstream, kDomainField),
                       coordinateLineProblem(section.surfaces)});
}

std::string writeIses(const FinishedSection& section, const FormatOptions& options) {
  const Surfaces& s = section.surfaces;
  const std::size_t n = s.size();
  const IsesDomain& domain = options.ises;
  std::string text;
  // A coordinate line takes 20 columns and CR LF, 22 bytes.
  text.reserve(128 + 2 * n * 22);
  addLine(text, section.sectionTitle);
  addLine(text, isesDomainLine(domain.upstream, domain.downstream, isesDomainWidth(domain.mach)));
  // Upper surface from the trailing edge to the leading edge, then the lower surface back to
  // the trailing edge; the shared leading-edge point is written once.
  PatternLines lines(text, coordinateLine());
  // The count n comes from the single-precision surfaces but also indexes the double ones, so both
  // must hold n points a surface. With n = 3 the upper loop writes 2, 1, 0 and the lower 1, 2: 2n
  // - 1 = 5 lines.
  visitPoints(section, [&](const auto& p) {
    // Counting down to 1 and indexing i - 1 keeps the unsigned index from wrapping below zero.
    for (std::size_t i = n; i >= 1; --i) lines.add({p.upperX[i - 1], p.upperY[i - 1]});
    for (std::size_t i = 1; i < n; ++i) lines.add({p.lowerX[i], p.lowerY[i]});
  });
  lines.finish();
  return text;
}

}  // namespace kestrel
