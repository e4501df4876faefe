#include "writers/ises_writer.h"

#include <cmath>

#include "driver/questions.h"
#include "writers/number_format.h"

namespace kestrel {
namespace {

constexpr NumberField kDomainField{2, 1, true};
constexpr const char* kPointPattern = " #.####### #.#######";

/// W exists only while 1 - M^2 is positive.
bool isSubsonicOrTransonic(float mach) { return std::fabs(static_cast<double>(mach)) < 1.0; }

/// Asks the Mach number until W can be formed from it; 0 (or empty) means 0.2.
float askMachNumber(Console& console) {
  for (;;) {
    const float mach = askNumber(console, " Enter Approximate Mach Number For Analysis [0.2]", 0.2f);
    if (isSubsonicOrTransonic(mach)) return mach;
    reportRefusal(console, " *** THE MACH NUMBER MUST LIE BETWEEN -1 AND 1 ***");
  }
}

}  // namespace

float isesDomainWidth(float mach) {
  // W = 6 / sqrt(1 - M^2)
  const double m = mach;
  return static_cast<float>(6.0 / std::sqrt(1.0 - m * m));
}

std::string isesDomainLine(float upstream, float downstream, float width) {
  return "  0.0  0.0 " + formatField(upstream, kDomainField) + " " +
         formatField(downstream, kDomainField) + " " + formatField(width, kDomainField);
}

void writeIses(Workspace& w, Console& console, OutputFile& file) {
  console.clearWindow();
  console.newLine();
  console.newLine();
  const float upstream =
      askNumber(console, " Enter Length Of Computational Domain Upstream (~2)[2]", 2.0f);
  const float downstream =
      askNumber(console, " Enter Length Of Computational Domain Downstream (~2)[2]", 2.0f);
  const float mach = askMachNumber(console);

  file.writeLine(w.sectionTitle);
  file.writeLine(isesDomainLine(upstream, downstream, isesDomainWidth(mach)));
  // Upper surface from the trailing edge to the leading edge, then the lower surface back to
  // the trailing edge; the shared leading-edge point is written once.
  const std::size_t n = toIndex(w.pointCount);
  for (std::size_t i = n; i >= 1; --i) {
    file.writeLine(formatPattern(kPointPattern, {w.upperX[i], w.upperY[i]}));
  }
  for (std::size_t i = 2; i <= n; ++i) {
    file.writeLine(formatPattern(kPointPattern, {w.lowerX[i], w.lowerY[i]}));
  }
}

}  // namespace kestrel
