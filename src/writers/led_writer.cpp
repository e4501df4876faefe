#include "writers/led_writer.h"

#include "writers/number_format.h"

namespace kestrel {

std::string ledHeaderLine(const Workspace& w) {
  // Chosen by exact equality of the family number, so 1.5 or 8 get no header.
  const float family = w.sectionFamily;
  if (family == 1.0f) {
    return formatPattern(" NACA 4-DIGIT AIRFOIL M = #.#, P = #.#, T/C = ##.#",
                         {w.digitM, w.digitP, w.digitsTC});
  }
  if (family == 2.0f) {
    return formatPattern(" NACA 5-DIGIT AIRFOIL L = #.#, P = #.#, Q = #.#, T/C = ##.#",
                         {w.digitL, w.digitP, w.digitQ, w.digitsTC});
  }
  if (family == 3.0f) {
    return formatPattern(
        " NACA MODIFIED 4-DIGIT AIRFOIL M = #.#, P = #.#, T/C = ##.# IP = #.#, T = #.#",
        {w.digitM, w.digitP, w.digitsTC, w.digitIP, w.digitT});
  }
  if (family == 4.0f) {
    return formatPattern(
        " NACA MODIFIED 5-DIGIT AIRFOIL L = #.#, P = #.#, Q = #.#, T/C = ##.# IP = #.#, T = #.#",
        {w.digitL, w.digitP, w.digitQ, w.digitsTC, w.digitIP, w.digitT});
  }
  if (family == 5.0f) {
    return formatPattern(" NACA 16 SERIES AIRFOIL M = #.#, T/C = ##.#", {w.digitM, w.digitsTC});
  }
  if (family == 6.0f) {
    return formatPattern(" NACA 6 SERIES AIRFOIL P = #.#, M = #.#, T/C = ##.#",
                         {w.digitP, w.digitM, w.digitsTC});
  }
  if (family == 7.0f) {
    return formatPattern(" NACA 6A SERIES AIRFOIL P = #.#, M = #.#, T/C = ##.#",
                         {w.digitP, w.digitM, w.digitsTC});
  }
  return "";
}

void writeLed(Workspace& w, Console&, OutputFile& file) {
  const std::string header = ledHeaderLine(w);
  if (!header.empty()) file.writeLine(header);
  file.writeLine(formatPattern("     ###.      ###.", {w.pointCount, w.pointCount}));
  file.writeLine("");
  const std::size_t n = toIndex(w.pointCount);
  for (std::size_t i = 1; i <= n; ++i) {
    file.writeLine(formatPattern(" #.####### #.#######", {w.upperX[i], w.upperY[i]}));
  }
  file.writeLine("");
  for (std::size_t i = 1; i <= n; ++i) {
    file.writeLine(formatPattern(" #.####### #.#######", {w.lowerX[i], w.lowerY[i]}));
  }
}

}  // namespace kestrel
