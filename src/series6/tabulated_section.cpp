#include "series6/tabulated_section.h"

#include <array>
#include <cassert>

#include "series6/table_interpolate.h"

namespace kestrel {
namespace {

/// The longest table the interpolation is ever given (eleven mean lines).
constexpr std::size_t kLongestTable = 30;
using TableColumn = std::array<float, kLongestTable>;

float toFloat(double value) { return static_cast<float>(value); }

std::size_t databaseColumns(const Workspace& w) { return toIndex(w.limits.databaseColumns); }

}  // namespace

void reserveDatabaseStations(Workspace& w) {
  const std::size_t size = databaseColumns(w) + 1;
  for (auto* array : {&w.stations, &w.thickness, &w.camber, &w.camberSlope, &w.upperX, &w.upperY,
                      &w.lowerX, &w.lowerY}) {
    if (array->size() < size) array->resize(size, 0.0f);
  }
}

float familyFormThickness(const Workspace& w, const ThicknessForms& forms, std::size_t family,
                          std::size_t station, float t) {
  const Grid& db = w.sectionDatabase;
  const std::size_t T = forms.formsPerFamily;
  const std::size_t firstRow = forms.baseRow + T * (family - 1);  // row of form k: firstRow + k
  if (t < kThinnestForm) {
    // Below the thinnest form: yt = y(thinnest) t / (t_min 100).
    const double form = db.at(firstRow + 1, station);
    return toFloat(form * t / (double(kThinnestForm) * 100.0));
  }
  if (t > kThickestForm) {
    // Above the thickest form: yt = y(thickest) t / (t_max 100).
    const double form = db.at(firstRow + T, station);
    return toFloat(form * t / (double(kThickestForm) * 100.0));
  }
  assert(T <= kLongestTable && forms.ratios.size() == T);
  TableColumn halfThickness{};
  for (std::size_t k = 1; k <= T; ++k) {
    halfThickness[k - 1] = toFloat(double(db.at(firstRow + k, station)) / 100.0);
  }
  return tableInterpolate(forms.ratios, std::span(halfThickness).first(T), t);
}

void tabulateThickness(Workspace& w, const ThicknessForms& forms, float t, float familyDigit) {
  assert(forms.familyCount <= kLongestTable && forms.familyCount < w.familyThickness.size());
  // Family j sits at its family digit j + 2 (63- or 63A-series at 3, and so on).
  TableColumn familyDigits{};
  for (std::size_t j = 1; j <= forms.familyCount; ++j) familyDigits[j - 1] = float(j + 2);
  const std::span<const float> xs = std::span(familyDigits).first(forms.familyCount);
  const std::span<const float> ys =
      std::span(w.familyThickness).subspan(1, forms.familyCount);

  w.computationalPoints = w.limits.databaseColumns;
  const std::size_t n = databaseColumns(w);
  for (std::size_t i = 1; i <= n; ++i) {
    w.stations[i] = toFloat(double(w.sectionDatabase.at(1, i)) / 100.0);
    for (std::size_t j = 1; j <= forms.familyCount; ++j) {
      w.familyThickness[j] = familyFormThickness(w, forms, j, i, t);
    }
    w.thickness[i] = tableInterpolate(xs, ys, familyDigit);
  }
}

void interpolateMeanLine(Workspace& w, std::size_t baseRow, std::size_t lineCount, float a,
                         float cl) {
  assert(lineCount <= kLongestTable);
  // Line m (from 1) is the a = (m - 1) / 10 line.
  TableColumn lineA{};
  for (std::size_t m = 1; m <= lineCount; ++m) lineA[m - 1] = toFloat(double(m - 1) / 10.0);
  const std::span<const float> xs = std::span(lineA).first(lineCount);

  const Grid& db = w.sectionDatabase;
  const std::size_t n = databaseColumns(w);
  for (std::size_t i = 1; i <= n; ++i) {
    TableColumn ordinates{}, slopes{};
    for (std::size_t m = 1; m <= lineCount; ++m) {
      const std::size_t ordinateRow = baseRow + 1 + 2 * (m - 1);
      ordinates[m - 1] = toFloat(double(db.at(ordinateRow, i)) / 100.0);
      slopes[m - 1] = db.at(ordinateRow + 1, i);  // slopes are plain numbers, not percent
    }
    // The tabulated lines are for cl = 1; ordinates and slopes scale linearly with cl.
    const float camber = tableInterpolate(xs, std::span(ordinates).first(lineCount), a);
    const float slope = tableInterpolate(xs, std::span(slopes).first(lineCount), a);
    w.camber[i] = toFloat(double(camber) * cl);
    w.camberSlope[i] = toFloat(double(slope) * cl);
  }
}

void scaleFixedMeanLine(Workspace& w, std::size_t baseRow, float cl) {
  const Grid& db = w.sectionDatabase;
  const std::size_t n = databaseColumns(w);
  for (std::size_t i = 1; i <= n; ++i) {
    // yc = y(line) / 100 cl, dyc/dx = slope(line) cl.
    w.camber[i] = toFloat(double(db.at(baseRow + 1, i)) / 100.0 * cl);
    w.camberSlope[i] = toFloat(double(db.at(baseRow + 2, i)) * cl);
  }
}

}  // namespace kestrel
