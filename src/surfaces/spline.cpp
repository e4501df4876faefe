#include "surfaces/spline.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace kestrel {
namespace {

/// h_k = sqrt((x_k+1 - x_k)^2 + (y_k+1 - y_k)^2), the chord length of segment k.
WorkArray segmentLengthsOf(const Outline& p) {
  WorkArray h(p.size() - 1);
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    const double dx = static_cast<double>(p.x[k + 1]) - p.x[k];
    const double dy = static_cast<double>(p.y[k + 1]) - p.y[k];
    h[k] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  return h;
}

}  // namespace

TridiagonalSystem assembleTangentSystem(const Outline& p, const WorkArray& h) {
  const std::size_t m = p.size();
  const std::size_t last = m - 1;
  TridiagonalSystem system;
  for (WorkArray* column : {&system.sub, &system.diagonal, &system.super, &system.sides[0],
                            &system.sides[1]}) {
    column->resize(m);
  }
  // The arrays by their data, which the rows write and no row reads back.
  float* const sub = system.sub.data();
  float* const diagonal = system.diagonal.data();
  float* const super = system.super.data();
  float* const sides[2] = {system.sides[0].data(), system.sides[1].data()};
  const float* const coordinates[2] = {p.x.data(), p.y.data()};
  const float* const lengths = h.data();

  // First row, zero second derivative at P1: D1 + 0.5 D2 = (3 / (2 h1)) (P2 - P1).
  sub[0] = 0.0f;
  diagonal[0] = 1.0f;
  super[0] = 0.5f;
  for (std::size_t c = 0; c < 2; ++c) {
    const float* const q = coordinates[c];
    sides[c][0] = static_cast<float>(3.0 / (2.0 * static_cast<double>(lengths[0])) *
                                     (static_cast<double>(q[1]) - q[0]));
  }
  // Interior rows, continuity of the second derivative at Pk:
  //   hk Dk-1 + 2 (hk + hk-1) Dk + hk-1 Dk+1 = 3 (hk-1^2 (Pk+1 - Pk) + hk^2 (Pk - Pk-1)) / (hk hk-1)
  // with hk the segment after Pk and hk-1 the one before it.
  const float* const x = coordinates[0];
  const float* const y = coordinates[1];
  for (std::size_t i = 1; i < last; ++i) {
    const double hk = lengths[i], hPrevious = lengths[i - 1];
    sub[i] = lengths[i];
    diagonal[i] = static_cast<float>(2.0 * (hk + hPrevious));
    super[i] = lengths[i - 1];
    const double aheadX = static_cast<double>(x[i + 1]) - x[i];
    const double behindX = static_cast<double>(x[i]) - x[i - 1];
    const double aheadY = static_cast<double>(y[i + 1]) - y[i];
    const double behindY = static_cast<double>(y[i]) - y[i - 1];
    sides[0][i] = static_cast<float>(
        3.0 * (hPrevious * hPrevious * aheadX + hk * hk * behindX) / (hk * hPrevious));
    sides[1][i] = static_cast<float>(
        3.0 * (hPrevious * hPrevious * aheadY + hk * hk * behindY) / (hk * hPrevious));
  }
  // Last row, zero second derivative at PM: 2 DM-1 + 4 DM = (6 / hM-1) (PM - PM-1).
  sub[last] = 2.0f;
  diagonal[last] = 4.0f;
  super[last] = 0.0f;
  for (std::size_t c = 0; c < 2; ++c) {
    const float* const q = coordinates[c];
    sides[c][last] = static_cast<float>(6.0 / static_cast<double>(lengths[last - 1]) *
                                        (static_cast<double>(q[last]) - q[last - 1]));
  }
  return system;
}

void solveTridiagonal(TridiagonalSystem& system) {
  const std::size_t m = system.diagonal.size();
  if (m == 0) return;
  float* const diagonals = system.diagonal.data();
  float* const supers = system.super.data();
  const float* const subs = system.sub.data();
  float* const x = system.sides[0].data();
  float* const y = system.sides[1].data();
  // Forward elimination: row i is multiplied by f = b_i-1 / a_i, row i-1 subtracted, and the
  // row divided by its new diagonal, which leaves each row only its diagonal and
  // super-diagonal. The first row is taken as it stands. The row above is carried over from
  // one row to the next rather than read back.
  float aboveDiagonal = diagonals[0], aboveSuper = supers[0], aboveX = x[0], aboveY = y[0];
  for (std::size_t i = 1; i < m; ++i) {
    float sub = subs[i], diagonal = diagonals[i], super = supers[i], rhsX = x[i], rhsY = y[i];
    if (sub != 0.0f) {
      const double fd = static_cast<float>(static_cast<double>(aboveDiagonal) / sub);
      diagonal = static_cast<float>(diagonal * fd - aboveSuper);
      super = static_cast<float>(super * fd);
      rhsX = static_cast<float>(rhsX * fd - aboveX);
      rhsY = static_cast<float>(rhsY * fd - aboveY);
    }
    const double divisor = diagonal;
    aboveDiagonal = diagonals[i] = static_cast<float>(diagonal / divisor);
    aboveSuper = supers[i] = static_cast<float>(super / divisor);
    aboveX = x[i] = static_cast<float>(rhsX / divisor);
    aboveY = y[i] = static_cast<float>(rhsY / divisor);
  }

  // Back substitution: DM = rM / bM, then Dk = (rk - ck Dk+1) / bk; x and y side by side.
  const std::size_t last = m - 1;
  float nextX = x[last] = static_cast<float>(static_cast<double>(x[last]) / diagonals[last]);
  float nextY = y[last] = static_cast<float>(static_cast<double>(y[last]) / diagonals[last]);
  for (std::size_t k = last; k-- > 0;) {
    const double super = supers[k], diagonal = diagonals[k];
    nextX = x[k] = static_cast<float>((x[k] - super * nextX) / diagonal);
    nextY = y[k] = static_cast<float>((y[k] - super * nextY) / diagonal);
  }
}

SplineFit fitSpline(const Outline& p) {
  assert(p.size() >= 2);
  SplineFit fit;
  fit.segmentLengths = segmentLengthsOf(p);
  TridiagonalSystem system = assembleTangentSystem(p, fit.segmentLengths);
  solveTridiagonal(system);
  fit.tangentX = std::move(system.sides[0]);
  fit.tangentY = std::move(system.sides[1]);
  return fit;
}

}  // namespace kestrel
