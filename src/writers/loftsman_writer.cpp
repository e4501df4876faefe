#include "writers/loftsman_writer.h"

#include <cmath>
#include <string>

#include "writers/number_format.h"

namespace kestrel {
namespace {

constexpr NumberField kNumberField{3, 0, false};
constexpr NumberField kRatioField{1, 6, true};
constexpr NumberField kCoordinateField{1, 7, true};

/// A blank, k in three positions, a blank, x, a blank, y: 24 columns.
std::string contourLine(float k, float x, float y) {
  return " " + formatField(k, kNumberField) + " " + formatField(x, kCoordinateField) + " " +
         formatField(y, kCoordinateField);
}

}  // namespace

float trailingEdgeThickness(const Workspace& w) {
  const std::size_t n = toIndex(w.pointCount);
  return static_cast<float>(std::fabs(static_cast<double>(w.lowerY[n])) +
                            std::fabs(static_cast<double>(w.upperY[n])));
}

void writeLoftsman(Workspace& w, Console&, OutputFile& file) {
  // Header: 2N - 1 contour points, a chord of 1, the trailing-edge thickness, t/c.
  const float contourCount = static_cast<float>(2.0 * w.pointCount - 1.0);
  file.writeLine(formatField(contourCount, kNumberField) + " 1.000000 " +
                 formatField(trailingEdgeThickness(w), kRatioField) + " " +
                 formatField(w.thicknessRatio, kRatioField));
  const std::size_t n = toIndex(w.pointCount);
  float k = 1.0f;
  for (std::size_t i = n; i >= 1; --i, k += 1.0f) {
    file.writeLine(contourLine(k, w.upperX[i], w.upperY[i]));
  }
  for (std::size_t i = 2; i <= n; ++i, k += 1.0f) {
    file.writeLine(contourLine(k, w.lowerX[i], w.lowerY[i]));
  }
}

}  // namespace kestrel
