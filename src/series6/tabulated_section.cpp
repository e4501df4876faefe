#include "series6/tabulated_section.h"

#include <array>
#include <cassert>

#include "core/numbers.h"
#include "core/stineman.h"

namespace kestrel {
namespace {

/// The longest table the interpolation is ever given (eleven mean lines).
constexpr std::size_t kLongestTable = 30;
using TableColumn = std::array<float, kLongestTable>;

/// The table with indices counted from 1, as the formulas below count them.
struct Table {
  std::span<const float> xs, ys;
  std::size_t n() const { return xs.size(); }
  float x(std::size_t k) const { return xs[k - 1]; }
  float y(std::size_t k) const { return ys[k - 1]; }
};

/// First of the three points whose parabola gives the slope at node k: centred on k where it
/// can be, else the last three points near the end, else the first three.
std::size_t parabolaStart(std::size_t k, std::size_t n) {
  if (1 < k && k + 1 < n) return k - 1;
  if (k + 2 > n) return n - 2;
  return 1;
}

/// Slope at x_k of the parabola through the points L, L+1, L+2:
///   d1 = x_L - x_L+1, d2 = x_L+2 - x_L+1, e1 = y_L - y_L+1, e2 = y_L+2 - y_L+1,
///   A = (e1 d2 / d1 - e2 d1 / d2) / (d2 - d1), B = (e1 / d1 - e2 / d2) / (d1 - d2),
///   slope = A - 2 B x_L+1 + 2 B x_k.
float nodeSlope(const Table& t, std::size_t k) {
  const std::size_t L = parabolaStart(k, t.n());
  const float d1 = toFloat(double(t.x(L)) - t.x(L + 1));
  const float d2 = toFloat(double(t.x(L + 2)) - t.x(L + 1));
  const float e1 = toFloat(double(t.y(L)) - t.y(L + 1));
  const float e2 = toFloat(double(t.y(L + 2)) - t.y(L + 1));
  const float A = toFloat((double(e1) * d2 / d1 - double(e2) * d1 / d2) / (double(d2) - d1));
  const float B = toFloat((double(e1) / d1 - double(e2) / d2) / (double(d1) - d2));
  return toFloat(double(A) - 2.0 * B * t.x(L + 1) + 2.0 * B * t.x(k));
}

}  // namespace

float tableInterpolate(std::span<const float> xs, std::span<const float> ys, float X) {
  assert(!xs.empty() && xs.size() == ys.size());
  const Table t{xs, ys};
  if (t.n() == 1) return t.y(1);
  if (t.n() == 2) {
    // Two pairs leave no third point for a parabola: the chord is the answer.
    const float s = toFloat((double(t.y(2)) - t.y(1)) / (double(t.x(2)) - t.x(1)));
    return toFloat((double(X) - t.x(1)) * s + t.y(1));
  }
  const TableBracket bracket = bracketInTable(xs, X);
  // A node met by the search gives its y, except the last one, which the formula reproduces
  // to within the last bit.
  if (bracket.node && *bracket.node + 1 < t.n()) return ys[*bracket.node];
  const std::size_t lo = bracket.lo + 1, hi = lo + 1;
  return stinemanValue(X, {t.x(lo), t.y(lo), nodeSlope(t, lo)},
                       {t.x(hi), t.y(hi), nodeSlope(t, hi)}, SummingOrder::Table);
}

float familyFormThickness(const DatabaseTable& db, const ThicknessForms& forms, std::size_t family,
                          std::size_t station, float t) {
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

SectionLaws tabulateThickness(const ThicknessForms& forms, float t, float familyDigit) {
  assert(forms.familyCount <= kLongestTable);
  const DatabaseTable& db = sectionDatabase();
  // Family j sits at its family digit j + 2 (63- or 63A-series at 3, and so on).
  TableColumn familyDigits{}, familyThickness{};
  for (std::size_t j = 1; j <= forms.familyCount; ++j) familyDigits[j - 1] = float(j + 2);
  const std::span<const float> xs = std::span(familyDigits).first(forms.familyCount);
  const std::span<const float> ys = std::span(familyThickness).first(forms.familyCount);

  SectionLaws laws;
  laws.resize(kDatabaseColumns);
  laws.thicknessRatio = t;
  for (std::size_t i = 1; i <= kDatabaseColumns; ++i) {
    laws.x[i - 1] = toFloat(double(db.at(DatabaseRows::stations, i)) / 100.0);
    for (std::size_t j = 1; j <= forms.familyCount; ++j) {
      familyThickness[j - 1] = familyFormThickness(db, forms, j, i, t);
    }
    laws.thickness[i - 1] = tableInterpolate(xs, ys, familyDigit);
  }
  return laws;
}

void interpolateMeanLine(SectionLaws& laws, std::size_t baseRow, std::size_t lineCount, float a,
                         float cl) {
  assert(lineCount <= kLongestTable);
  // Line m (from 1) is the a = (m - 1) / 10 line.
  TableColumn lineA{};
  for (std::size_t m = 1; m <= lineCount; ++m) lineA[m - 1] = toFloat(double(m - 1) / 10.0);
  const std::span<const float> xs = std::span(lineA).first(lineCount);

  const DatabaseTable& db = sectionDatabase();
  for (std::size_t i = 1; i <= laws.size(); ++i) {
    TableColumn ordinates{}, slopes{};
    for (std::size_t m = 1; m <= lineCount; ++m) {
      const std::size_t ordinateRow = baseRow + 1 + 2 * (m - 1);
      ordinates[m - 1] = toFloat(double(db.at(ordinateRow, i)) / 100.0);
      slopes[m - 1] = db.at(ordinateRow + 1, i);  // slopes are plain numbers, not percent
    }
    // The tabulated lines are for cl = 1; ordinates and slopes scale linearly with cl.
    const float camber = tableInterpolate(xs, std::span(ordinates).first(lineCount), a);
    const float slope = tableInterpolate(xs, std::span(slopes).first(lineCount), a);
    laws.camber[i - 1] = toFloat(double(camber) * cl);
    laws.camberSlope[i - 1] = toFloat(double(slope) * cl);
  }
}

void scaleFixedMeanLine(SectionLaws& laws, std::size_t baseRow, float cl) {
  const DatabaseTable& db = sectionDatabase();
  for (std::size_t i = 1; i <= laws.size(); ++i) {
    // yc = y(line) / 100 cl, dyc/dx = slope(line) cl.
    laws.camber[i - 1] = toFloat(double(db.at(baseRow + 1, i)) / 100.0 * cl);
    laws.camberSlope[i - 1] = toFloat(double(db.at(baseRow + 2, i)) * cl);
  }
}

}  // namespace kestrel
