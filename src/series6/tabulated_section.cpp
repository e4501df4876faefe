#include "series6/tabulated_section.h"

#include <array>
#include <cassert>

#include "core/numbers.h"
#include "core/stineman.h"

namespace kestrel {
namespace {

/// The longest table the interpolation is ever given (eleven mean lines).
constexpr std::size_t kLongestTable = 30;
template <typename Real>
using TableColumn = std::array<Real, kLongestTable>;

/// The table with indices counted from 1, as the formulas below count them.
template <typename Real>
struct Table {
  std::span<const Real> xs, ys;
  std::size_t n() const { return xs.size(); }
  Real x(std::size_t k) const { return xs[k - 1]; }
  Real y(std::size_t k) const { return ys[k - 1]; }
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
template <typename Real>
Real nodeSlope(const Table<Real>& t, std::size_t k) {
  const auto stored = [](double v) { return static_cast<Real>(v); };
  const std::size_t L = parabolaStart(k, t.n());
  const Real d1 = stored(double(t.x(L)) - t.x(L + 1));
  const Real d2 = stored(double(t.x(L + 2)) - t.x(L + 1));
  const Real e1 = stored(double(t.y(L)) - t.y(L + 1));
  const Real e2 = stored(double(t.y(L + 2)) - t.y(L + 1));
  const Real A = stored((double(e1) * d2 / d1 - double(e2) * d1 / d2) / (double(d2) - d1));
  const Real B = stored((double(e1) / d1 - double(e2) / d2) / (double(d1) - d2));
  return stored(double(A) - 2.0 * B * t.x(L + 1) + 2.0 * B * t.x(k));
}

/// The table's percentage at row and column as a fraction of the chord, before it is stored:
/// of the float the chord frame reads, or the decimal itself divided by 100 in double.
template <typename Real>
double tableFraction(std::size_t row, std::size_t column) {
  if constexpr (std::is_same_v<Real, float>) {
    return double(sectionDatabase().at(row, column)) / 100.0;
  } else {
    return databaseHundredth(row, column);
  }
}

/// The table's plain number (a mean line's slope) at row and column: the float, or in double
/// the hundredth times 100, within a double's last bit of the decimal.
template <typename Real>
Real tablePlain(std::size_t row, std::size_t column) {
  if constexpr (std::is_same_v<Real, float>) {
    return sectionDatabase().at(row, column);
  } else {
    return databaseHundredth(row, column) * 100.0;
  }
}

/// The form at row and column scaled from its ratio tEnd to t: yt = y t / tEnd (the float path
/// multiplies the percentage by t and divides by 100 tEnd, as its files always have).
template <typename Real>
Real scaledForm(std::size_t row, std::size_t column, Real t, Real tEnd) {
  if constexpr (std::is_same_v<Real, float>) {
    return toFloat(double(sectionDatabase().at(row, column)) * t / (double(tEnd) * 100.0));
  } else {
    return databaseHundredth(row, column) * t / tEnd;
  }
}

template <typename Real>
std::span<const Real> ratiosOf(const ThicknessForms& forms) {
  if constexpr (std::is_same_v<Real, float>) {
    return forms.ratios;
  } else {
    return forms.preciseRatios;
  }
}

/// A float constant of the tables in the number type: itself, or the decimal it stands for.
template <typename Real>
Real constantOf(float value) {
  return static_cast<Real>(decimalOf(value));
}

}  // namespace

template <typename Real>
Real tableInterpolate(std::span<const std::type_identity_t<Real>> xs,
                      std::span<const std::type_identity_t<Real>> ys, Real X) {
  assert(!xs.empty() && xs.size() == ys.size());
  const Table<Real> t{xs, ys};
  if (t.n() == 1) return t.y(1);
  if (t.n() == 2) {
    // Two pairs leave no third point for a parabola: the chord is the answer.
    const Real s = static_cast<Real>((double(t.y(2)) - t.y(1)) / (double(t.x(2)) - t.x(1)));
    return static_cast<Real>((double(X) - t.x(1)) * s + t.y(1));
  }
  const TableBracket bracket = bracketInTable(xs, X);
  // A node met by the search gives its y, except the last one, which the formula reproduces
  // to within the last bit.
  if (bracket.node && *bracket.node + 1 < t.n()) return ys[*bracket.node];
  const std::size_t lo = bracket.lo + 1, hi = lo + 1;
  return stinemanValue(X, BasicStinemanNode<Real>{t.x(lo), t.y(lo), nodeSlope(t, lo)},
                       BasicStinemanNode<Real>{t.x(hi), t.y(hi), nodeSlope(t, hi)},
                       SummingOrder::Table);
}

template <typename Real>
Real familyFormThickness(const ThicknessForms& forms, std::size_t family, std::size_t station,
                         Real t) {
  const std::size_t T = forms.formsPerFamily;
  const std::size_t firstRow = forms.baseRow + T * (family - 1);  // row of form k: firstRow + k
  const Real thinnest = constantOf<Real>(kThinnestForm), thickest = constantOf<Real>(kThickestForm);
  // Below the thinnest form and above the thickest, the nearest form scaled in proportion.
  if (t < thinnest) return scaledForm(firstRow + 1, station, t, thinnest);
  if (t > thickest) return scaledForm(firstRow + T, station, t, thickest);
  assert(T <= kLongestTable && ratiosOf<Real>(forms).size() == T);
  TableColumn<Real> halfThickness{};
  for (std::size_t k = 1; k <= T; ++k) {
    halfThickness[k - 1] = static_cast<Real>(tableFraction<Real>(firstRow + k, station));
  }
  return tableInterpolate<Real>(ratiosOf<Real>(forms), std::span(halfThickness).first(T), t);
}

template <typename Real>
BasicSectionLaws<Real> tabulateThickness(const ThicknessForms& forms, Real t, Real familyDigit) {
  assert(forms.familyCount <= kLongestTable);
  // Family j sits at its family digit j + 2 (63- or 63A-series at 3, and so on).
  TableColumn<Real> familyDigits{}, familyThickness{};
  for (std::size_t j = 1; j <= forms.familyCount; ++j) familyDigits[j - 1] = Real(j + 2);
  const std::span<const Real> xs = std::span(familyDigits).first(forms.familyCount);
  const std::span<const Real> ys = std::span(familyThickness).first(forms.familyCount);

  BasicSectionLaws<Real> laws;
  laws.resize(kDatabaseColumns);
  laws.thicknessRatio = t;
  for (std::size_t i = 1; i <= kDatabaseColumns; ++i) {
    laws.x[i - 1] = static_cast<Real>(tableFraction<Real>(DatabaseRows::stations, i));
    for (std::size_t j = 1; j <= forms.familyCount; ++j) {
      familyThickness[j - 1] = familyFormThickness(forms, j, i, t);
    }
    laws.thickness[i - 1] = tableInterpolate<Real>(xs, ys, familyDigit);
  }
  return laws;
}

template <typename Real>
void interpolateMeanLine(BasicSectionLaws<Real>& laws, std::size_t baseRow, std::size_t lineCount,
                         Real a, Real cl) {
  assert(lineCount <= kLongestTable);
  // Line m (from 1) is the a = (m - 1) / 10 line.
  TableColumn<Real> lineA{};
  for (std::size_t m = 1; m <= lineCount; ++m) lineA[m - 1] = static_cast<Real>(double(m - 1) / 10.0);
  const std::span<const Real> xs = std::span(lineA).first(lineCount);

  for (std::size_t i = 1; i <= laws.size(); ++i) {
    TableColumn<Real> ordinates{}, slopes{};
    for (std::size_t m = 1; m <= lineCount; ++m) {
      const std::size_t ordinateRow = baseRow + 1 + 2 * (m - 1);
      ordinates[m - 1] = static_cast<Real>(tableFraction<Real>(ordinateRow, i));
      slopes[m - 1] = tablePlain<Real>(ordinateRow + 1, i);  // slopes are plain numbers
    }
    // The tabulated lines are for cl = 1; ordinates and slopes scale linearly with cl.
    const Real camber = tableInterpolate<Real>(xs, std::span(ordinates).first(lineCount), a);
    const Real slope = tableInterpolate<Real>(xs, std::span(slopes).first(lineCount), a);
    laws.camber[i - 1] = static_cast<Real>(double(camber) * cl);
    laws.camberSlope[i - 1] = static_cast<Real>(double(slope) * cl);
  }
}

template <typename Real>
void scaleFixedMeanLine(BasicSectionLaws<Real>& laws, std::size_t baseRow, Real cl) {
  for (std::size_t i = 1; i <= laws.size(); ++i) {
    // yc = y(line) / 100 cl, dyc/dx = slope(line) cl.
    laws.camber[i - 1] = static_cast<Real>(tableFraction<Real>(baseRow + 1, i) * cl);
    laws.camberSlope[i - 1] = static_cast<Real>(double(tablePlain<Real>(baseRow + 2, i)) * cl);
  }
}

#define KESTREL_TABULATED_SECTION(Real)                                                         \
  template Real tableInterpolate<Real>(std::span<const Real>, std::span<const Real>, Real);    \
  template Real familyFormThickness(const ThicknessForms&, std::size_t, std::size_t, Real);     \
  template BasicSectionLaws<Real> tabulateThickness(const ThicknessForms&, Real, Real);         \
  template void interpolateMeanLine(BasicSectionLaws<Real>&, std::size_t, std::size_t, Real,    \
                                    Real);                                                      \
  template void scaleFixedMeanLine(BasicSectionLaws<Real>&, std::size_t, Real);
KESTREL_TABULATED_SECTION(float)
KESTREL_TABULATED_SECTION(double)
#undef KESTREL_TABULATED_SECTION

}  // namespace kestrel
